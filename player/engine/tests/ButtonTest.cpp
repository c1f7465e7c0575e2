/*
 * Sends pointer moves, presses and releases to a player holding one button, then checks the state
 * shown, the hit area or the order of the log. buttonFrame builds the tags both fixtures load:
 * ButtonTest keeps the button on the main timeline, while ClipAsButtonTest puts the same placement
 * inside a clip. In scripts.log a button action appears as the clip it runs on and the first byte
 * of its actions, a handler as its name and target. SetUp stops the main timeline on its first
 * frame, so the button stays where the test points expect it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "player/engine/Button.h"
#include "player/engine/tests/PlayerFixture.h"

namespace quindra::engine {
namespace {

using namespace testing;

constexpr std::uint16_t kUpShape = 1;
constexpr std::uint16_t kOverShape = 2;
constexpr std::uint16_t kDownShape = 3;
constexpr std::uint16_t kHitShape = 4;
constexpr std::uint16_t kButton = 10;
constexpr std::uint16_t kMarkerShape = 11;
// The log prints the first byte of an action block after the #, so run _root #33 shows that the
// press action ran.
constexpr std::uint8_t kPressMarker = 33;
constexpr std::uint8_t kReleaseMarker = 31;
constexpr std::uint8_t kReleaseOutsideMarker = 32;

swf::ButtonRecord record(std::uint16_t characterId, bool up, bool over, bool down, bool hit) {
  swf::ButtonRecord r;
  r.characterId = characterId;
  r.depth = 1;
  r.stateUp = up;
  r.stateOver = over;
  r.stateDown = down;
  r.stateHitTest = hit;
  return r;
}

swf::ButtonCondAction condition(std::uint8_t marker, bool swf::ButtonCondAction::*transition) {
  swf::ButtonCondAction action;
  action.*transition = true;
  action.actions = {marker, 0x00};
  return action;
}

// A 100 by 100 pixel button at (100, 100), scaled to half its size: its hit area covers
// the stage from (100, 100) to (150, 150).
std::vector<swf::Tag> buttonFrame() {
  // Shape bounds are in twips, 20 to the pixel: 2000 is 100 pixels, which the 0.5 scale below
  // turns into 50 on the stage.
  const swf::Rect square{0, 2000, 0, 2000};
  swf::DefineButton2 button;
  button.buttonId = kButton;
  // Each shape belongs to exactly one state, so the character id of the button's child tells which
  // state is showing.
  button.records = {record(kUpShape, true, false, false, false), record(kOverShape, false, true, false, false),
                    record(kDownShape, false, false, true, false), record(kHitShape, false, false, false, true)};
  button.actions = {condition(kPressMarker, &swf::ButtonCondAction::overUpToOverDown),
                    condition(kReleaseMarker, &swf::ButtonCondAction::overDownToOverUp),
                    condition(kReleaseOutsideMarker, &swf::ButtonCondAction::outDownToIdle)};
  // Depth 8 must match the RemoveObject2 in ButtonTest::SetUp. The tag must also stay last in the
  // returned list, because ClipAsButtonTest::SetUp takes it off the back.
  swf::PlaceObject2 placed = place(8, kButton, 0, 0, "btn");
  placed.matrix = scaledTranslation(0.5, 0.5, 100, 100);
  return {rectangle(kUpShape, square, {1, 1, 1}),  rectangle(kOverShape, square, {2, 2, 2}),
          rectangle(kDownShape, square, {3, 3, 3}), rectangle(kHitShape, square, {4, 4, 4}),
          rectangle(kMarkerShape, square, {5, 5, 5}), button, placed};
}

class ButtonTest : public PlayerFixture {
protected:
  void SetUp() override {
    // Ten frames: the button's, eight empty ones, and a last one that swaps the button for a
    // marker and runs the script logged as #10.
    Frames frames = {buttonFrame()};
    for (int i = 0; i < 8; ++i) frames.push_back({});
    frames.push_back({swf::RemoveObject2{8}, place(9, kMarkerShape, 0, 0, "marker"), script(10)});
    load(frames);
    root().stop();
  }
  // Call this only while the button is on the stage: childNamed gives null once it has left, and
  // the result is dereferenced unchecked.
  Button& button() { return dynamic_cast<Button&>(*root().childNamed("btn")); }
  std::uint16_t shown() { return button().children().begin()->second->characterId(); }

  static constexpr Point kInside{120, 120};
  static constexpr Point kOutside{200, 200};
  static constexpr Point kOverNothing{450, 50};
};

// Within one transition the button's own action runs before the handler: #33 before onPress, #31
// before onRelease.
TEST_F(ButtonTest, PressThenReleaseOverItFiresItsRelease) {
  player.mouseMove(kInside);
  player.mouseDown(kInside);
  player.mouseUp(kInside);
  EXPECT_EQ(scripts.log, (Lines{"onRollOver btn", "run _root #33", "onPress btn", "run _root #31", "onRelease btn"}));
}

// No move precedes the press, yet the log starts with onRollOver: a press at a new point first
// brings the pointer over the button.
TEST_F(ButtonTest, ReleaseOutsideFiresNoRelease) {
  player.mouseDown(kInside);
  player.mouseMove(kOutside);
  player.mouseUp(kOutside);
  EXPECT_EQ(scripts.log, (Lines{"onRollOver btn", "run _root #33", "onPress btn", "onDragOut btn", "run _root #32",
                                "onReleaseOutside btn"}));
}

TEST_F(ButtonTest, DraggingBackInsideBeforeTheReleaseStillReleases) {
  player.mouseDown(kInside);
  player.mouseMove(kOutside);
  player.mouseMove(kInside);
  player.mouseUp(kInside);
  EXPECT_EQ(scripts.log.back(), "onRelease btn");
}

TEST_F(ButtonTest, PressOutsideThenReleaseOverItFiresNothing) {
  player.mouseDown(kOutside);
  player.mouseMove(kInside);
  player.mouseUp(kInside);
  EXPECT_EQ(scripts.log, (Lines{"onRollOver btn"}));
}

TEST_F(ButtonTest, EachStateShowsItsOwnRecords) {
  EXPECT_EQ(shown(), kUpShape);
  player.mouseMove(kInside);
  EXPECT_EQ(shown(), kOverShape);
  player.mouseDown(kInside);
  EXPECT_EQ(shown(), kDownShape);
  // Dragging off a held button shows the over shape, not the up one, which returns once the mouse
  // is let go outside.
  player.mouseMove(kOutside);
  EXPECT_EQ(shown(), kOverShape);  // held outside
  player.mouseUp(kOutside);
  EXPECT_EQ(shown(), kUpShape);
}

TEST_F(ButtonTest, TheHitAreaFollowsTheButtonsTransform) {
  struct Case {
    Point point;
    bool hit;
  };
  // A stage point maps into the button as (p - 100) / 0.5: 149.9 gives 99.8, inside the 100 pixel
  // square, and 150.1 gives 100.2, outside it. The point (0, 0) would be a hit if the matrix were
  // ignored.
  const Case cases[] = {{{100, 100}, true}, {{149.9, 149.9}, true}, {{150.1, 120}, false},
                        {{120, 99.9}, false}, {{0, 0}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(button().hitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
  }
}

TEST_F(ButtonTest, AnInvisibleButtonTakesNoPointer) {
  button().setVisible(false);
  player.mouseDown(kInside);
  player.mouseUp(kInside);
  EXPECT_TRUE(scripts.log.empty());
}

TEST_F(ButtonTest, AGotoInAHandlerTakesEffectAtOnceAndItsScriptRunsAfter) {
  bool markerThereInHandler = false;
  scripts.onHandler = [&](DisplayObject&, std::string_view name) {
    if (name != "onRelease") return;
    // Frames count from 0 here, so 9 is the last one SetUp built. The display list changes within
    // this call, but the new frame's script waits until the handler is done.
    root().gotoFrame(9, false);
    markerThereInHandler = root().childNamed("marker") != nullptr && root().childNamed("btn") == nullptr;
    scripts.log.push_back("handler done");
  };
  player.mouseDown(kInside);
  player.mouseUp(kInside);
  EXPECT_TRUE(markerThereInHandler);
  EXPECT_EQ(scripts.log, (Lines{"onRollOver btn", "run _root #33", "onPress btn", "run _root #31", "onRelease btn",
                                "handler done", "run _root #10"}));
  scripts.log.clear();
  player.mouseDown(kInside);
  player.mouseUp(kInside);
  EXPECT_TRUE(scripts.log.empty()) << "the button is gone";
}

// The button inside a clip "holder". A handler for any button event makes the holder act as
// a button: it goes through the same transitions, handlers only, and the button inside no
// longer takes the pointer. The main timeline never acts as one.
class ClipAsButtonTest : public PlayerFixture {
protected:
  static constexpr std::uint16_t kHolder = 20;
  static constexpr std::uint16_t kPlainHolder = 21;
  void SetUp() override {
    std::vector<swf::Tag> frame = buttonFrame();
    // The placement moves from the main frame into the holder. The holder sits unscaled at (0, 0),
    // so the button covers the same stage points as in ButtonTest.
    const swf::Tag placeButton = frame.back();
    frame.pop_back();
    frame.push_back(sprite(kHolder, {{placeButton}}));
    frame.push_back(place(1, kHolder, 0, 0, "holder"));
    // A clip that holds no button: a 100 pixel square at (0, 300).
    frame.push_back(sprite(kPlainHolder, {{place(1, kMarkerShape)}}));
    frame.push_back(place(2, kPlainHolder, 0, 300, "plain"));
    load({frame});
    root().stop();
  }
  void pressMoveRelease(Point down, Point up) {
    player.mouseMove(down);
    player.mouseDown(down);
    player.mouseMove(up);
    player.mouseUp(up);
  }

  static constexpr Point kInside{120, 120};
  static constexpr Point kOutside{200, 200};
  static constexpr Point kOverNothing{450, 50};
};

TEST_F(ClipAsButtonTest, AClipWithAButtonHandlerTakesThePointerFromWhatItHolds) {
  const struct {
    const char* what;
    // Handlers that count as defined, written as the log writes them. One is enough to send the
    // clip through all transitions: with only onRollOut holder set, the log still lists its roll
    // over, press, drag out and release outside.
    std::set<std::string> handlers;
    Point up;
    Lines log;
    bool enabled = true;
  } cases[] = {
      {"no handler: the button inside", {}, kInside,
       {"onRollOver btn", "run holder #33", "onPress btn", "run holder #31", "onRelease btn"}},
      {"onRelease", {"onRelease holder"}, kInside, {"onRollOver holder", "onPress holder", "onRelease holder"}},
      {"onRollOut, released outside", {"onRollOut holder"}, kOutside,
       {"onRollOver holder", "onPress holder", "onDragOut holder", "onReleaseOutside holder"}},
      {"a handler on the main timeline", {"onPress _root"}, kInside,
       {"onRollOver btn", "run holder #33", "onPress btn", "run holder #31", "onRelease btn"}},
      // A disabled clip acts as no button: the one inside takes the pointer.
      {"onRelease, disabled", {"onRelease holder"}, kInside,
       {"onRollOver btn", "run holder #33", "onPress btn", "run holder #31", "onRelease btn"}, false},
  };
  for (const auto& c : cases) {
    // The framework has already run SetUp once. Running it again reloads the movie, so no case
    // inherits the enabled flag set on an earlier clip.
    SetUp();
    scripts.log.clear();
    scripts.handlers = c.handlers;
    clip("holder").setEnabled(c.enabled);
    pressMoveRelease(kInside, c.up);
    EXPECT_EQ(scripts.log, c.log) << c.what;
  }
}

// Pointer events find clips by what they drew at the last update, but never by a drawing
// that no longer holds: a clip moved since is found where it is now, and one taken off the
// stage is not found, also when the pointer looked through the clips as drawn before. A button's hit area may reach past what
// it draws: the clips around it are looked into there too.
TEST_F(ClipAsButtonTest, ThePointerFindsClipsWhereTheyAreNow) {
  // Matrices hold twips while pointer points are pixels. The plain clip's square goes from x
  // 0..100 to x 200..300, so (250, 350) hits it only after the move and (50, 350) only before.
  const Transform kTwoHundredRight{1, 0, 0, 1, 200 * kTwipsPerPixel, 0};
  const struct {
    const char* what;
    std::set<std::string> handlers;
    bool smallUpState;  // the button's up state drawn small in a corner of its hit area
    bool moved;
    bool updatedAfter;
    Point point;
    Lines log;
    bool pointedBefore = false;  // over nothing, between the first update and the move
    bool removed = false;        // the clip taken off the stage instead
  } cases[] = {
      {"over the clip as drawn", {"onRollOver plain"}, false, false, false, {50, 350}, {"onRollOver plain"}},
      {"beside the clip as drawn", {"onRollOver plain"}, false, false, false, {150, 350}, {}},
      {"where the clip moved, before an update", {"onRollOver plain"}, false, true, false, {250, 350},
       {"onRollOver plain"}},
      {"where the clip was, before an update", {"onRollOver plain"}, false, true, false, {50, 350}, {}},
      {"where the clip moved, after an update", {"onRollOver plain"}, false, true, true, {250, 350},
       {"onRollOver plain"}},
      {"where the clip moved, after a pointer move and an update", {"onRollOver plain"}, false, true, true,
       {250, 350}, {"onRollOver plain"}, true},
      {"where the clip was, after a pointer move and an update", {"onRollOver plain"}, false, true, true,
       {50, 350}, {}, true},
      {"where the clip was, taken off the stage, after a pointer move and an update", {"onRollOver plain"}, false,
       false, true, {50, 350}, {}, true, true},
      {"the button inside, where only its hit area is", {}, true, false, false, {145, 145}, {"onRollOver btn"}},
  };
  for (const auto& c : cases) {
    SetUp();
    if (c.smallUpState) {
      auto& button = dynamic_cast<Button&>(*clip("holder").childNamed("btn"));
      // The up record sits at depth 1, given by record(). A tenth of 100 pixels, halved by the
      // button's scale, draws only 100 to 105 on the stage, while the hit area still reaches 150
      // and so holds (145, 145).
      button.childAt(1)->setMatrix(Transform{0.1, 0, 0, 0.1, 0, 0});
    }
    scripts.handlers = c.handlers;
    // The order matters: clips must have been drawn once before the pointer looks through them,
    // and both must come before the move or removal, or there would be no outdated drawing to be
    // misled by.
    player.takeUpdate();
    if (c.pointedBefore) player.mouseMove(kOverNothing);
    if (c.moved) clip("plain").setMatrix(clip("plain").matrix() * kTwoHundredRight);
    if (c.removed) root().removeChild(clip("plain").depth());
    if (c.updatedAfter) player.takeUpdate();
    scripts.log.clear();
    player.mouseMove(c.point);
    EXPECT_EQ(scripts.log, c.log) << c.what;
  }
}

}  // namespace
}  // namespace quindra::engine
