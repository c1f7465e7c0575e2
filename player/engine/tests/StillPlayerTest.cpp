// A player standing still: what keeps it from it, and that frames counted without ticks
// while it stands leave the scripts seeing what ticking them would have shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "player/engine/Player.h"
#include "player/engine/tests/MovieBuilder.h"

namespace quindra::engine {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

// Character ids, shared by the tags that define a sprite or shape and the tags that place it.
constexpr std::uint16_t kSprite = 2;
constexpr std::uint16_t kOtherSprite = 3;
constexpr std::uint16_t kShape = 4;

// Traces "<label> <getTimer()>".
std::string traceTimer(const std::string& label) {
  // The label goes on the stack before the call, so it still lies under the time when Add2 joins
  // the two in that order.
  return "Push \"" + label + " \"\nPush 0, \"getTimer\"\nCallFunction\nAdd2\nTrace\n";
}

// A listener of the pointer whose press traces the time and sets the main timeline playing;
// frame 2 sets an interval that runs once; frame 3 stops.
Frames pressToPlay() {
  // "id" is pushed ahead of setInterval's arguments, so it lies under the result for SetVariable,
  // and the function later reads that variable to clear its own interval. Frame 1 has to stop, or
  // the timeline would run on without the press.
  return {
      {actions(R"(
        Push "l", 0, "Object"
        NewObject
        SetVariable
        Push "l"
        GetVariable
        Push "onMouseDown"
        DefineFunction () {
      )" + traceTimer("down") + R"(
          Push 0, "_root"
          GetVariable
          Push "play"
          CallMethod
          Pop
        }
        SetMember
        Push "l"
        GetVariable
        Push 1, "Mouse"
        GetVariable
        Push "addListener"
        CallMethod
        Pop
        Stop
      )")},
      {actions(traceTimer("frame 2") + R"(
        Push "id", 100
        DefineFunction () {
      )" + traceTimer("interval") + R"(
          Push "id"
          GetVariable
          Push 1, "clearInterval"
          CallFunction
          Pop
        }
        Push 2, "setInterval"
        CallFunction
        SetVariable
      )")},
      {actions(traceTimer("frame 3") + "Stop")},
  };
}

class StillPlayerTest : public ::testing::Test {
protected:
  StillPlayerTest() {
    // The sinks are handed views; emplace_back copies them into strings that can be compared after
    // the call.
    player.setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    player.setDiagnosticSink([this](std::string_view message) { diagnostics.emplace_back(message); });
  }

  Player player;
  Lines traces;
  Lines diagnostics;
};

// The same movie is played twice, once ticked through its still frames and once with them counted.
// After the same press both runs must trace the same labels and times.
TEST_F(StillPlayerTest, FramesCountedWhileStillShowTheScriptsWhatTickingThemWould) {
  constexpr int kFramesAfterPress = 8;
  for (const std::uint64_t stillFrames : {1u, 6u, 1000u}) {
    Lines ticked;
    // The list lives for one pass of the loop and the sink refers to it, so another sink is set
    // before the next movie is loaded.
    player.setTraceSink([&](std::string_view line) { ticked.emplace_back(line); });
    player.load(bytes(pressToPlay()));
    // The bound is inclusive, which makes stillFrames + 1 ticks. The counted run matches that with
    // one tick, stillFrames - 1 passed and one more tick; for 1 still frame it passes 0, which
    // must succeed too.
    for (std::uint64_t frame = 0; frame <= stillFrames; ++frame) {
      player.tick();
      ASSERT_TRUE(player.isStill()) << stillFrames;
    }
    player.mouseDown({10, 10});
    EXPECT_FALSE(player.isStill());
    // Three ticks are enough for frame 2, frame 3 and the interval; the rest are to spare.
    for (int frame = 0; frame < kFramesAfterPress; ++frame) player.tick();
    EXPECT_TRUE(player.isStill()) << "the interval ran out and the timeline stopped";

    Lines counted;
    player.setTraceSink([&](std::string_view line) { counted.emplace_back(line); });
    player.load(bytes(pressToPlay()));
    player.tick();
    ASSERT_TRUE(player.passStillTicks(stillFrames - 1));
    player.tick();
    player.mouseDown({10, 10});
    for (int frame = 0; frame < kFramesAfterPress; ++frame) player.tick();

    EXPECT_EQ(counted, ticked) << stillFrames;
    // Frames count from 0, so this is the third one, which stops the timeline.
    EXPECT_EQ(player.currentFrame(), 2u);
  }
  // Seven frames before the press, at 12 a second; the interval is due 100 ms after frame 2.
  player.setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
  player.load(bytes(pressToPlay()));
  // A loaded movie does not stand still until its first picture is taken, so this comes before
  // ticks are passed.
  player.takeUpdate();
  ASSERT_TRUE(player.passStillTicks(7));
  player.mouseDown({10, 10});
  // The press falls at 7/12 s, or 583.3 ms. Frame 2 at 666.7 makes the interval due at 766.7,
  // after the tick at 750, so it runs at 833.3.
  for (int frame = 0; frame < 3; ++frame) player.tick();
  EXPECT_EQ(traces, (Lines{"down 583.333333333333", "frame 2 666.666666666667", "frame 3 750",
                           "interval 833.333333333333"}));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.front();
}

TEST_F(StillPlayerTest, AnythingATickMayDoKeepsThePlayerFromStandingStill) {
  const struct {
    const char* what;
    Frames frames;
    // Whether the player stands still once the first picture has been taken.
    bool still;
  } cases[] = {
      {"a stopped timeline, a clip of one frame and a stopped one",
       {{sprite(kSprite, {{}}), sprite(kOtherSprite, {{actions("Stop")}, {}}), place(1, kSprite),
         place(2, kOtherSprite), actions("Stop")},
        {}},
       true},
      {"the main timeline playing", {{}, {}}, false},
      {"a clip inside playing", {{sprite(kSprite, {{}, {}}), place(1, kSprite), actions("Stop")}, {}}, false},
      {"an onEnterFrame", {{actions("Push \"onEnterFrame\"\nDefineFunction () {\n}\nSetVariable\nStop")}}, false},
      {"an interval waiting",
       {{actions("Push \"id\", 100000\nDefineFunction () {\n}\nPush 2, \"setInterval\"\nCallFunction\nSetVariable\nStop")}},
       false},
      {"a file asked for",
       {{actions("Push \"lv\", 0, \"LoadVars\"\nNewObject\nSetVariable\nPush \"vars.txt\", 1, \"lv\"\nGetVariable\n"
                 "Push \"load\"\nCallMethod\nPop\nStop")}},
       false},
  };
  for (const auto& c : cases) {
    player.load(bytes(c.frames));
    EXPECT_FALSE(player.isStill()) << c.what << ": the first picture is not yet taken";
    player.takeUpdate();
    EXPECT_EQ(player.isStill(), c.still) << c.what;
    // passStillTicks answers false when the player is not still, so a host can tell that it must
    // tick instead.
    EXPECT_EQ(player.passStillTicks(1), c.still) << c.what;
  }
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.front();
}

TEST_F(StillPlayerTest, AChangeOfTheHostsIsReportedBeforeThePlayerStandsStill) {
  player.load(bytes({{rectangle(kShape, {0, 200, 0, 200}, {0x78, 0xCB, 0xE0}), place(1, kShape), actions("Stop")},
                     {moveTo(1, 50, 50)}}));
  player.tick();
  ASSERT_TRUE(player.isStill());
  // Index 1 is the second frame, whose tag moves the shape placed in the first.
  player.gotoFrame(1);  // the square moves
  EXPECT_FALSE(player.isStill());
  EXPECT_TRUE(player.takeUpdate().changed);
  EXPECT_TRUE(player.isStill());
  EXPECT_TRUE(player.passStillTicks(3));
  // takeUpdate has already handed over the move, so neither the passed ticks nor this one may
  // report it again.
  EXPECT_FALSE(player.tick().changed);
}

// With nothing loaded there is no first picture to wait for, so the player is still at once.
TEST_F(StillPlayerTest, WithoutAMovieThePlayerIsStill) {
  EXPECT_TRUE(player.isStill());
  EXPECT_TRUE(player.passStillTicks(5));
}

}  // namespace
}  // namespace quindra::engine
