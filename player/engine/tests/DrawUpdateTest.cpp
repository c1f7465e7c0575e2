#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "player/engine/DrawIndex.h"
#include "player/engine/RecordingCanvas.h"
#include "player/engine/tests/PlayerFixture.h"

namespace quindra::engine {
namespace {

using namespace testing;

// The allocations made while counting, for the test that a still frame makes none.
std::atomic<bool> g_countingAllocations{false};
std::atomic<std::size_t> g_allocations{0};

}  // namespace
}  // namespace quindra::engine

// Every plain form of new and delete, so that none is paired with another allocator's.
// Not inlined, so that the compiler sees no free() of memory it saw come from new.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (quindra::engine::g_countingAllocations) ++quindra::engine::g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (void* memory = operator new(size, std::nothrow)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace quindra::engine {
namespace {

constexpr std::uint16_t kSquare = 1;
constexpr std::uint16_t kButton = 2;

// A 10 by 10 pixel square.
swf::DefineShape square() { return rectangle(kSquare, {0, 200, 0, 200}, {0x78, 0xCB, 0xE0}); }

// A button whose four states are the same square, as the start screen's.
swf::DefineButton2 sameInEveryState() {
  swf::ButtonRecord all;
  all.stateUp = all.stateOver = all.stateDown = all.stateHitTest = true;
  all.characterId = kSquare;
  all.depth = 1;
  return swf::DefineButton2{kButton, false, {all}, {}};
}

class DrawUpdateTest : public PlayerFixture {
protected:
  void SetUp() override {
    load({{square(), sameInEveryState(), place(1, kSquare, 100, 100), place(2, kButton, 300, 300, "btn")},
          {moveTo(1, 120, 100)},
          {swf::SetBackgroundColor{{0x00, 0x66, 0xFF}}}});
    root().stop();
  }
};

TEST_F(DrawUpdateTest, TheFirstUpdateCoversTheStageAndAStillFrameNothing) {
  const StageUpdate first = player.takeUpdate();
  EXPECT_TRUE(first.changed);
  EXPECT_EQ(first.dirty, (RectF{0, 0, 550, 600}));
  EXPECT_FALSE(player.tick().changed);
  EXPECT_FALSE(player.takeUpdate().changed);
}

TEST_F(DrawUpdateTest, AStillTickAndAPointerMoveThatChangesNothingAllocateNothing) {
  player.takeUpdate();
  player.mouseMove({50, 50});
  player.tick();  // what a tick keeps for the next has grown to its size
  g_allocations = 0;
  g_countingAllocations = true;
  const StageUpdate tick = player.tick();
  player.mouseMove({60, 50});
  const StageUpdate move = player.takeUpdate();
  g_countingAllocations = false;
  EXPECT_FALSE(tick.changed);
  EXPECT_FALSE(move.changed);
  EXPECT_EQ(g_allocations, 0u);
}

TEST_F(DrawUpdateTest, AMoveRepaintsWhereTheObjectWasAndIsNow) {
  player.takeUpdate();
  player.play();
  const StageUpdate update = player.tick();
  EXPECT_EQ(update.dirty, (RectF{99, 99, 131, 111}));
}

TEST_F(DrawUpdateTest, ABackgroundChangeRepaintsEverything) {
  player.takeUpdate();
  player.gotoFrame(2);
  const StageUpdate update = player.takeUpdate();
  EXPECT_TRUE(update.changed);
  EXPECT_EQ(update.dirty, (RectF{0, 0, 550, 600}));
}

TEST_F(DrawUpdateTest, HoveringAndPressingAButtonThatLooksAlikeChangesNothing) {
  player.takeUpdate();
  player.mouseMove({305, 305});
  player.mouseDown({305, 305});
  EXPECT_FALSE(player.takeUpdate().changed);
}

TEST_F(DrawUpdateTest, ObjectsComingAndGoingRepaintTheirAreas) {
  player.takeUpdate();
  auto* clip = root().childAt(depthFromTimeline(2));
  clip->setVisible(false);
  EXPECT_EQ(player.takeUpdate().dirty, (RectF{299, 299, 311, 311}));
  clip->setVisible(true);
  EXPECT_EQ(player.takeUpdate().dirty, (RectF{299, 299, 311, 311}));
}

TEST_F(DrawUpdateTest, RenderingAClipDrawsOnlyWhatMeetsIt) {
  player.takeUpdate();
  RecordingCanvas canvas;
  player.render(canvas, RectF{95, 95, 120, 120});
  EXPECT_EQ(canvas.lines(), (Lines{"clip 95 95 120 120", "clear #FFFFFF",
                                   "fill #78CBE0 M 0 0 L 200 0 L 200 200 L 0 200 L 0 0 Z @ 0.05 0 0 0.05 100 100",
                                   "unclip"}));
}

// A repaint finds the items by where the last update put them, not where an earlier one did.
TEST_F(DrawUpdateTest, AClippedRepaintFindsWhatMovedSinceTheOneBefore) {
  player.takeUpdate();
  RecordingCanvas before;
  player.render(before, RectF{95, 95, 120, 120});
  root().childAt(depthFromTimeline(1))->setMatrix(Transform{1, 0, 0, 1, 100 * kTwipsPerPixel, 500 * kTwipsPerPixel});
  player.takeUpdate();
  RecordingCanvas canvas;
  player.render(canvas, RectF{95, 495, 120, 520});
  EXPECT_EQ(canvas.lines(), (Lines{"clip 95 495 120 520", "clear #FFFFFF",
                                   "fill #78CBE0 M 0 0 L 200 0 L 200 200 L 0 200 L 0 0 Z @ 0.05 0 0 0.05 100 500",
                                   "unclip"}));
}

// A canvas of device pixels, one to a stage pixel, that tells where the fills it drew were put.
class DevicePixelCanvas final : public Canvas {
public:
  void clear(Color) override {}
  void fillPath(const Path&, Color, const Transform& toStage) override { filledAt.push_back({toStage.tx, toStage.ty}); }
  void drawText(const TextRun&, const Transform&) override {}
  void pushClip(const RectF&) override {}
  void popClip() override {}
  std::optional<Transform> stageToDevicePixels() const override { return Transform::scaling(1, 1); }
  std::vector<Point> filledAt;
};

// The square at (100, 100) is hidden while the cover, a later opaque square of 100 pixels,
// lies over it, whether the stage is painted whole or clipped, and however often the same
// fills are painted again; once the cover moves, it shows.
TEST(HiddenFillsTest, AFillIsLeftOutOnlyWhileALaterOneCoversIt) {
  constexpr std::uint16_t kCover = 5;
  const RectF kAroundTheSquare{95, 95, 115, 115};
  FakeScripts scripts;
  Player player;
  PlayerInternals::setScriptHost(player, &scripts);
  player.load(bytes({{square(), rectangle(kCover, {0, 2000, 0, 2000}, {0x10, 0x20, 0x30}),
                      place(1, kSquare, 100, 100), place(2, kCover, 50, 50, "cover")}}));
  MovieClip& root = *PlayerInternals::root(player);
  root.stop();
  const struct {
    const char* what;
    Point cover;
    std::vector<Point> whole;
    std::vector<Point> clipped;
  } steps[] = {
      {"over the square", {50, 50}, {{50, 50}}, {{50, 50}}},
      {"moved off it", {300, 50}, {{100, 100}, {300, 50}}, {{100, 100}}},
      {"back over it", {60, 60}, {{60, 60}}, {{60, 60}}},
  };
  for (const auto& step : steps) {
    root.childNamed("cover")->setMatrix(
        Transform{1, 0, 0, 1, step.cover.x * kTwipsPerPixel, step.cover.y * kTwipsPerPixel});
    player.takeUpdate();
    for (int paint = 0; paint < 3; ++paint) {
      DevicePixelCanvas whole;
      player.render(whole);
      EXPECT_EQ(whole.filledAt, step.whole) << step.what << ", paint " << paint;
      DevicePixelCanvas clipped;
      player.render(clipped, kAroundTheSquare);
      EXPECT_EQ(clipped.filledAt, step.clipped) << step.what << ", clipped paint " << paint;
    }
  }
}

// An update after a change draws again only what changed, in place in the list it keeps: the
// picture must be the one a player that draws everything afresh makes, and the area to
// repaint just where the changed objects were and are. The holder at (200, 200) holds two
// squares, at (0, 0) and (20, 0) within it.
class RetainedDisplayTest : public ::testing::Test {
protected:
  static constexpr std::uint16_t kHolder = 3;
  using Change = std::function<void(MovieClip& root)>;

  static Frames frames() {
    return {{square(), sameInEveryState(), sprite(kHolder, {{place(1, kSquare), place(2, kSquare, 20, 0)}}),
             place(1, kSquare, 100, 100), place(2, kButton, 300, 300, "btn"), place(3, kHolder, 200, 200, "holder")}};
  }
  static DisplayContainer& holder(MovieClip& root) { return dynamic_cast<DisplayContainer&>(*root.childNamed("holder")); }
  static DisplayObject& inner(MovieClip& root) { return *holder(root).childAt(depthFromTimeline(1)); }
  static DisplayObject& secondInner(MovieClip& root) { return *holder(root).childAt(depthFromTimeline(2)); }
  static DisplayObject& outside(MovieClip& root) { return *root.childAt(depthFromTimeline(1)); }

  // What the pointer's search goes by: where the root and the holder drew, and whether a
  // button is among it.
  struct Cover {
    RectF root;
    RectF holder;
    bool rootHoldsButton = false;
    bool holderHoldsButton = false;
    bool operator==(const Cover&) const = default;
  };
  struct Drawn {
    Lines lines;
    StageUpdate update;
    Cover cover;
  };

  // The player's drawing after the changes, the area its last update asked to repaint, and
  // what the containers cover then. Retained, each change follows an update; fresh, the
  // player draws only once all are made.
  static Drawn drawnAfter(const std::vector<Change>& changes, bool retained) {
    FakeScripts scripts;
    Player player;
    PlayerInternals::setScriptHost(player, &scripts);
    player.load(bytes(frames()));
    MovieClip& root = *PlayerInternals::root(player);
    root.stop();
    for (const Change& change : changes) {
      if (retained) player.takeUpdate();
      change(root);
    }
    const StageUpdate update = player.takeUpdate();
    RecordingCanvas canvas;
    player.render(canvas);
    const DrawnPlace& rootPlace = root.drawnPlace();
    const DrawnPlace& holderPlace = holder(root).drawnPlace();
    return {canvas.lines(), update,
            {rootPlace.bounds, holderPlace.bounds, rootPlace.holdsButton, holderPlace.holdsButton}};
  }
};

TEST_F(RetainedDisplayTest, AChangeRedrawsWhatChangedAsAFreshDrawingWould) {
  const Transform kTwentyRight{1, 0, 0, 1, 20 * kTwipsPerPixel, 0};
  ColorTransform noRed;
  noRed.redMultiply = 0;
  const Change innerMoves = [&](MovieClip& root) { inner(root).setMatrix(kTwentyRight); };
  const Change outsideMoves = [&](MovieClip& root) { outside(root).setMatrix(outside(root).matrix() * kTwentyRight); };
  const struct {
    const char* what;
    std::vector<Change> changes;
    RectF dirty;  // of the last update
  } cases[] = {
      {"a held square moves", {innerMoves}, {199, 199, 231, 211}},
      {"the holder moves",
       {[&](MovieClip& root) { holder(root).setMatrix(holder(root).matrix() * kTwentyRight); }},
       {199, 199, 251, 211}},
      {"the holder is tinted", {[&](MovieClip& root) { holder(root).setColorTransform(noRed); }},
       {199, 199, 231, 211}},
      {"a held square hides", {[&](MovieClip& root) { inner(root).setVisible(false); }}, {199, 199, 211, 211}},
      {"a held square goes", {[&](MovieClip& root) { holder(root).removeChild(depthFromTimeline(1)); }},
       {199, 199, 211, 211}},
      {"two squares far apart move",
       {[&](MovieClip& root) {
         innerMoves(root);
         outsideMoves(root);
       }},
       {99, 99, 231, 211}},
      {"a square is set where it stands", {[&](MovieClip& root) { inner(root).setMatrix(inner(root).matrix()); }}, {}},
      {"a held square moves, then the other", {innerMoves, [&](MovieClip& root) {
         secondInner(root).setMatrix(secondInner(root).matrix() * kTwentyRight);
       }},
       {219, 199, 251, 211}},
      {"a held square moves, then the square outside, then the held one back",
       {innerMoves, outsideMoves, [&](MovieClip& root) { inner(root).setMatrix({}); }},
       {199, 199, 231, 211}},
      {"a held square hides, then shows again", {[&](MovieClip& root) { inner(root).setVisible(false); },
       [&](MovieClip& root) { inner(root).setVisible(true); }},
       {199, 199, 211, 211}},
  };
  for (const auto& c : cases) {
    const Drawn retained = drawnAfter(c.changes, true);
    const Drawn fresh = drawnAfter(c.changes, false);
    EXPECT_EQ(retained.lines, fresh.lines) << c.what;
    EXPECT_EQ(retained.cover, fresh.cover) << c.what;
    EXPECT_EQ(retained.update.changed, !c.dirty.isEmpty()) << c.what;
    EXPECT_EQ(retained.update.dirty, c.dirty) << c.what;
  }
}

TEST(ChangedAreaTest, PaintingOrderChangesRepaintTheObjectsThatMoved) {
  static const Path kPath{{{PathCommand::Verb::MoveTo, {0, 0}, {}}}, FillRule::EvenOdd, {0, 0, 1, 1}};
  auto item = [](std::uint64_t owner, RectF bounds) { return DrawItem{owner, 0, FillDraw{&kPath, {}, {}}, bounds}; };
  DrawList before;
  before.items = {item(1, {0, 0, 10, 10}), item(2, {20, 20, 30, 30}), item(3, {40, 40, 50, 50})};
  DrawList after;
  after.items = {item(1, {0, 0, 10, 10}), item(3, {40, 40, 50, 50}), item(2, {20, 20, 30, 30})};
  const RectF area = changedArea(before, after);
  EXPECT_FALSE(area.isEmpty());
  EXPECT_GE(area.right, 50);
  EXPECT_LE(area.left, 20);
  EXPECT_GT(area.left, 10) << "the first item kept its place";
}

// Tells apart fills drawn alone from those drawn together, and which outline went with them.
class RegionsCanvas final : public Canvas {
public:
  void clear(Color) override {}
  void fillPath(const Path& path, Color, const Transform&) override { calls.push_back("fill " + name(path)); }
  void fillRegions(std::span<const RegionFill> regions, const Path& outline, const Transform&) override {
    std::string call = "regions under " + name(outline) + ":";
    for (const RegionFill& region : regions) call += " " + name(*region.path);
    calls.push_back(call);
  }
  void drawText(const TextRun&, const Transform&) override { calls.push_back("text"); }
  void pushClip(const RectF&) override {}
  void popClip() override {}

  std::map<const Path*, std::string> names;
  Lines calls;

private:
  std::string name(const Path& path) { return names.at(&path); }
};

TEST(DrawListTest, TheFillsOfAShapeLayerGoToTheCanvasTogether) {
  static const Path kA, kB, kC, kOutline;
  auto fill = [](std::uint64_t owner, std::uint32_t part, const Path& path, const Path* outline, RectF bounds) {
    return DrawItem{owner, part, FillDraw{&path, {}, {}, outline}, bounds};
  };
  DrawList list;
  list.items = {
      fill(1, 0, kA, &kOutline, {0, 0, 10, 10}),  fill(1, 1, kB, &kOutline, {10, 0, 20, 10}),
      fill(1, 2, kC, nullptr, {0, 0, 20, 10}),                 // a later layer whose fills share nothing
      fill(2, 0, kA, &kOutline, {30, 0, 40, 10}), fill(2, 1, kB, &kOutline, {40, 0, 50, 10}),  // another instance
      DrawItem{3, 0, TextDraw{}, {0, 0, 50, 10}}, fill(3, 1, kC, nullptr, {0, 0, 5, 5}),
  };
  const struct {
    const char* what;
    std::optional<RectF> clip;
    Lines calls;
  } cases[] = {
      {"everything",
       std::nullopt,
       {"regions under outline: A B", "fill C", "regions under outline: A B", "text", "fill C"}},
      {"a clip that meets one fill of each instance",
       RectF{15, 0, 35, 10},
       {"fill B", "fill C", "fill A", "text"}},
      {"a clip that meets both fills of the first instance", RectF{5, 0, 12, 10},
       {"regions under outline: A B", "fill C", "text"}},
  };
  const DrawIndex index(list);
  for (const auto& c : cases) {
    for (const DrawIndex* used : {static_cast<const DrawIndex*>(nullptr), &index}) {
      RegionsCanvas canvas;
      canvas.names = {{&kA, "A"}, {&kB, "B"}, {&kC, "C"}, {&kOutline, "outline"}};
      list.render(canvas, c.clip, nullptr, used);
      EXPECT_EQ(canvas.calls, c.calls) << c.what << (used ? ", through an index" : "");
    }
  }
}

}  // namespace
}  // namespace quindra::engine
