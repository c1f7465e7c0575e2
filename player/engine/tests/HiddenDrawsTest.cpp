/*
 * Checks which fills of a draw list can be left out because later opaque fills paint over them.
 * The first tests put single boxes to coversPixels. The fixture's tests then queue items in
 * painting order, bottom first, and read from hiddenItems one flag per item, at the item's own
 * index. Hiding has to err towards drawing: a fill that touches or crosses the edge of its cover
 * is expected to stay. The last test renders a list and looks at which paths reach the canvas.
 */
#include "player/engine/HiddenDraws.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace quindra::engine {
namespace {

using Verb = PathCommand::Verb;

// The two colours differ only in alpha, so a test that swaps them changes nothing but opacity.
constexpr Color kOpaque{0x20, 0x40, 0x60, 255};
constexpr Color kTranslucent{0x20, 0x40, 0x60, 128};
// The tests' device: two device pixels to a stage pixel, shapes drawn in stage pixels.
const Transform kStageToDevice = Transform::scaling(2, 2);

PathCommand move(double x, double y) { return {Verb::MoveTo, {x, y}, {}}; }
PathCommand line(double x, double y) { return {Verb::LineTo, {x, y}, {}}; }
// Takes the control point first, in drawing order, while PathCommand stores the end point before
// it.
PathCommand quad(double cx, double cy, double x, double y) { return {Verb::QuadTo, {x, y}, {cx, cy}}; }

// The box takes in control points as well as end points. A quadratic curve stays within the
// triangle of its three points, so the box can be too large but never too small.
Path pathOf(std::vector<PathCommand> commands, FillRule rule = FillRule::EvenOdd) {
  canvas::PointBounds bounds;
  for (const PathCommand& command : commands) {
    bounds.include(command.to);
    if (command.verb == Verb::QuadTo) bounds.include(command.control);
  }
  return Path{std::move(commands), rule, bounds.rect()};
}

// No line leads back to the first corner; the fill is expected to close the outline itself.
Path square(double left, double top, double right, double bottom) {
  return pathOf({move(left, top), line(right, top), line(right, bottom), line(left, bottom)});
}

// A square of side 200 from (x, y) whose corners are rounded with a radius of 24, each by
// one curve.
Path roundedSquare(double x = 0, double y = 0) {
  return pathOf({move(x + 24, y), line(x + 176, y), quad(x + 200, y, x + 200, y + 24), line(x + 200, y + 176),
                 quad(x + 200, y + 200, x + 176, y + 200), line(x + 24, y + 200), quad(x, y + 200, x, y + 176),
                 line(x, y + 24), quad(x, y, x + 24, y)});
}

class HiddenDrawsTest : public ::testing::Test {
protected:
  // Paths are kept here, as a movie's dictionary keeps them for its draw lists.
  const Path* keep(Path path) { return &m_paths.emplace_back(std::move(path)); }

  // An owner of 0 asks for a fresh one, which keeps separate fills from counting as one layer.
  // Fills meant to form a layer pass the same owner and the same outline pointer.
  void fill(Path path, Color color = kOpaque, std::uint64_t owner = 0, const Path* outline = nullptr) {
    // The path is moved away here, so its bounds must be read through the kept copy. They serve as
    // the item's bounds unchanged because the fill has no transform of its own.
    const Path* kept = keep(std::move(path));
    list.items.push_back({owner ? owner : nextOwner++, 0, FillDraw{kept, color, {}, outline}, kept->bounds});
  }

  void text(const RectF& box) {
    TextRun run;
    run.text = "7";
    run.box = box;
    list.items.push_back({nextOwner++, 0, TextDraw{run, {}}, box});
  }

  std::vector<bool> hidden() const { return hiddenItems(list, kStageToDevice); }

  DrawList list;
  std::uint64_t nextOwner = 1;

private:
  // A deque, because adding at its end leaves the earlier elements where they are. The list holds
  // bare pointers to these paths, which a growing vector would leave dangling.
  std::deque<Path> m_paths;
};

TEST(CoversPixels, OnlyBoxesWhollyInsideTheFilledShape) {
  // Both squares run the same way round, so the inner one is a hole only under the even-odd rule
  // that pathOf uses by default.
  const Path ring = pathOf({move(0, 0), line(100, 0), line(100, 100), line(0, 100), move(40, 40), line(60, 40),
                            line(60, 60), line(40, 60)});
  struct Case {
    std::string what;
    RectF box;
    bool covered;
  };
  // Touching the edge is not enough to be covered. The box around the hole has all four corners in
  // the filled band, so testing corners alone would wrongly accept it.
  const std::vector<Case> cases = {
      {"inside the band", {5, 5, 30, 30}, true},
      {"on the outer edge", {0, 5, 30, 30}, false},
      {"past the outer edge", {-5, 5, 30, 30}, false},
      {"across the hole's edge", {30, 30, 45, 45}, false},
      {"inside the hole", {45, 45, 55, 55}, false},
      {"around the hole", {35, 35, 65, 65}, false},
      {"outside the shape", {110, 110, 120, 120}, false},
      {"empty", {10, 10, 10, 20}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(coversPixels(ring, {}, c.box), c.covered) << c.what;
}

TEST(CoversPixels, CurvesAndTheTransformAreTakenIntoAccount) {
  const Path rounded = roundedSquare();
  // The corner's curve passes through (6, 6).
  EXPECT_FALSE(coversPixels(rounded, {}, {3, 3, 10, 10}));
  // Starts at (8, 8), just inside the curve, where the box before it started outside at (3, 3).
  EXPECT_TRUE(coversPixels(rounded, {}, {8, 8, 14, 14}));
  // Below an arch whose top is at (50, 50): a box just above the top, outside the shape, though
  // within the last fifth of a pixel that a chord cuts off the curve.
  const Path belowArch = pathOf({move(0, 0), quad(50, 100, 100, 0), line(100, 100), line(0, 100)});
  EXPECT_TRUE(coversPixels(belowArch, {}, {45, 60, 55, 70}));
  // The box ends at y = 49.95, only 0.05 above the top of the arch.
  EXPECT_FALSE(coversPixels(belowArch, {}, {49.9, 49.8, 50.1, 49.95}));
  EXPECT_TRUE(coversPixels(rounded, {}, {25, 25, 175, 175}));
  // The box is in the coordinates the transform leads to. At half size the shape ends at 100, well
  // short of 175, and its corner radius shrinks to 12, so the next box can begin at 13.
  EXPECT_FALSE(coversPixels(rounded, Transform::scaling(0.5, 0.5), {25, 25, 175, 175}));
  EXPECT_TRUE(coversPixels(rounded, Transform::scaling(0.5, 0.5), {13, 13, 87, 87}));
}

TEST_F(HiddenDrawsTest, AFillWhollyInsideALaterOpaqueFillIsHidden) {
  fill(square(20, 20, 80, 80));
  fill(roundedSquare());
  EXPECT_EQ(hidden(), (std::vector<bool>{true, false}));
}

TEST_F(HiddenDrawsTest, WhatShowsIsDrawn) {
  struct Case {
    std::string what;
    Path below;
    Color cover;
  };
  // The second square has its left side at x = 0, exactly on the cover's edge, and still counts as
  // showing. The third reaches 200.02, which is 0.04 of a device pixel past the cover. The last
  // has its corner at (2, 2), outside the curve that passes through (6, 6).
  const std::vector<Case> cases = {
      {"under a translucent fill", square(20, 20, 80, 80), kTranslucent},
      {"a hair past the cover's edge", square(0, 30, 80, 80), kOpaque},
      {"the cover's own shape moved by a fiftieth of a pixel", roundedSquare(0.02, 0.02), kOpaque},
      {"into the rounded corner", square(2, 2, 50, 50), kOpaque},
  };
  for (const Case& c : cases) {
    // Empties the list only; the kept paths and the owner count carry on from case to case.
    list = {};
    fill(c.below);
    fill(roundedSquare(), c.cover);
    EXPECT_FALSE(hidden().front()) << c.what;
  }
}

// The same two shapes as in the hidden case, in the opposite order: being inside an opaque fill
// counts only when that fill is painted later.
TEST_F(HiddenDrawsTest, AFillDrawnAfterTheCoverIsNotHidden) {
  fill(roundedSquare());
  fill(square(20, 20, 80, 80));
  EXPECT_EQ(hidden(), (std::vector<bool>{false, false}));
}

// The box is one in which a fill would be hidden, so only the kind of item makes the difference.
TEST_F(HiddenDrawsTest, TextIsAlwaysDrawn) {
  text({20, 20, 80, 80});
  fill(roundedSquare());
  EXPECT_FALSE(hidden().front());
}

TEST_F(HiddenDrawsTest, AShapeWhoseBoxReachesIntoACornerIsJudgedByItsEdges) {
  // A diamond whose box's corners lie outside the rounded corners, though it keeps clear of them.
  fill(pathOf({move(100, 4), line(196, 100), line(100, 196), line(4, 100)}));
  fill(roundedSquare());
  // The box's corner at (4, 4) is outside the cover, but the nearest side of the diamond runs
  // along x + y = 104, far from the curve at (6, 6).
  EXPECT_TRUE(hidden().front());
}

// The hole, 90 to 110, lies wholly within the lower square and crosses none of its sides, so
// following the sides alone would miss it.
TEST_F(HiddenDrawsTest, AHoleOfTheCoverOverTheShapeShows) {
  fill(square(20, 20, 180, 180));
  fill(pathOf({move(0, 0), line(200, 0), line(200, 200), line(0, 200), move(90, 90), line(110, 90), line(110, 110),
               line(90, 110)}));
  EXPECT_FALSE(hidden().front());
}

TEST_F(HiddenDrawsTest, TheFirstFillOfALayerGoesOnlyWithTheRest) {
  // Three fills of one layer drawn together: the first and the last inside the cover, the
  // second reaching past it.
  const Path* outline = keep(square(30, 30, 250, 50));
  // Spans all three fills, from x = 30 to 250, and so reaches past the cover's right edge at 200.
  const auto layer = [&] {
    fill(square(30, 30, 50, 50), kOpaque, 99, outline);
    fill(square(50, 30, 250, 50), kOpaque, 99, outline);
    fill(square(60, 30, 100, 50), kOpaque, 99, outline);
  };
  layer();
  fill(roundedSquare());
  // The last fill goes by itself, but the first stays, though it is covered too, because the
  // second still shows.
  EXPECT_EQ(hidden(), (std::vector<bool>{false, false, true, false}));

  list = {};
  layer();
  // Reaches to 300, past the layer's end at 250, so now the first fill may go as well.
  fill(pathOf({move(0, 0), line(300, 0), line(300, 300), line(0, 300)}));
  EXPECT_EQ(hidden(), (std::vector<bool>{true, true, true, false}));
}

TEST_F(HiddenDrawsTest, ALayersOpaqueFillsCoverTheirOutlineTogether) {
  // The two halves of the rounded square drawn together as one layer, then a fill below.
  const Path* outline = keep(roundedSquare());
  // Spans x = 20 to 180, across the seam at x = 100, so neither half covers it alone.
  fill(square(20, 20, 180, 180));
  fill(pathOf({move(24, 0), line(100, 0), line(100, 200), line(24, 200), quad(0, 200, 0, 176), line(0, 24),
               quad(0, 0, 24, 0)}),
       kOpaque, 99, outline);
  fill(pathOf({move(100, 0), line(176, 0), quad(200, 0, 200, 24), line(200, 176), quad(200, 200, 176, 200),
               line(100, 200)}),
       kOpaque, 99, outline);
  EXPECT_TRUE(hidden().front());

  // Item 2 is the right half. One translucent fill is enough to stop the layer from covering, even
  // with the left half still opaque.
  list.items[2].draw = FillDraw{std::get<FillDraw>(list.items[2].draw).path, kTranslucent, {}, outline};
  EXPECT_FALSE(hidden().front());
}

TEST_F(HiddenDrawsTest, RenderLeavesOutHiddenFillsOnlyOnACanvasOfDevicePixels) {
  // Reports whatever device transform it is given, or none, and records fills by address, so the
  // test can tell exactly which paths arrived.
  class PixelCanvas final : public Canvas {
  public:
    explicit PixelCanvas(std::optional<Transform> toDevice) : m_toDevice(toDevice) {}
    void clear(Color) override {}
    void fillPath(const Path& path, Color, const Transform&) override { filled.push_back(&path); }
    void drawText(const TextRun&, const Transform&) override {}
    void pushClip(const RectF&) override {}
    void popClip() override {}
    std::optional<Transform> stageToDevicePixels() const override { return m_toDevice; }
    std::vector<const Path*> filled;

  private:
    std::optional<Transform> m_toDevice;
  };
  fill(square(20, 20, 80, 80));
  fill(roundedSquare());
  const Path* cover = std::get<FillDraw>(list.items[1].draw).path;

  PixelCanvas pixels(kStageToDevice);
  list.render(pixels, std::nullopt);
  EXPECT_EQ(pixels.filled, (std::vector<const Path*>{cover}));

  // Without a transform to device pixels, the same list must arrive whole, the covered square
  // included.
  PixelCanvas recording(std::nullopt);
  list.render(recording, std::nullopt);
  EXPECT_EQ(recording.filled.size(), 2u);
}

}  // namespace
}  // namespace quindra::engine
