// setInterval and clearInterval on the movie's timer: the frames played, 12 a second here.
#include <gtest/gtest.h>

#include "player/engine/Player.h"
#include "player/engine/tests/MovieBuilder.h"

namespace quindra::engine {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

// Checks intervals without a real clock: a script sets them while its one-frame movie loads, at
// time 0, and each tick then moves time on by 1000 / 12, about 83.33 ms. What ran, and when, is
// read from the traces, and failures from the diagnostics.
class ScriptTimersTest : public ::testing::Test {
protected:
  ScriptTimersTest() {
    player.setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    player.setDiagnosticSink([this](std::string_view message) { diagnostics.emplace_back(message); });
  }
  void load(std::string_view script) { player.load(bytes({{actions(std::string(script) + "\nStop\n")}})); }
  void ticks(int count) {
    for (int i = 0; i < count; ++i) player.tick();
  }

  Player player;
  Lines traces;
  Lines diagnostics;
};

// id = setInterval(function (a) { trace("tick " + a + " " + getTimer()); }, period, "x");
std::string everyPeriod(int period) {
  // "id" waits at the bottom of the stack until SetVariable stores the call's result under it. The
  // "x" after the period is handed to the function as a.
  return R"(
    Push "id", "x", )" + std::to_string(period) + R"(
    DefineFunction ("a") {
      Push "tick "
      Push "a"
      GetVariable
      Add2
      Push " "
      Add2
      Push 0, "getTimer"
      CallFunction
      Add2
      Trace
    }
    Push 3, "setInterval"
    CallFunction
    SetVariable
  )";
}

TEST_F(ScriptTimersTest, AnIntervalRunsAtTheFirstFrameItsTimeHasComeTo) {
  // The next due time counts from the last due time, not from the frame that ran it. With period
  // 100, the call due at 100 runs at 166.67, those due at 200 and 300 at 250 and 333.33; counted
  // from 166.67, the second would miss the frame at 250.
  const struct {
    int period;
    int frames;
    Lines traces;
  } cases[] = {
      {250, 7, {"tick x 250", "tick x 500"}},
      // Shorter than a frame: once a frame.
      {10, 3, {"tick x 83.3333333333333", "tick x 166.666666666667", "tick x 250"}},
      {100, 4, {"tick x 166.666666666667", "tick x 250", "tick x 333.333333333333"}},
  };
  for (const auto& c : cases) {
    traces.clear();
    // getTimer starts from 0 again with each load.
    load(everyPeriod(c.period));
    ticks(c.frames);
    EXPECT_EQ(traces, c.traces) << c.period;
  }
}

TEST_F(ScriptTimersTest, AMethodIntervalIsLookedUpEachTimeAndClearIntervalStopsIt) {
  // The first run puts another function in o.m, which the second run finds by name and which
  // clears the interval.
  load(R"(
    Push "o", 0, "Object"
    NewObject
    SetVariable
    Push "o"
    GetVariable
    Push "m"
    DefineFunction () {
      Push "first"
      Trace
      Push "o"
      GetVariable
      Push "m"
      DefineFunction () {
        Push "second"
        Trace
        Push "id"
        GetVariable
        Push 1, "clearInterval"
        CallFunction
        Pop
      }
      SetMember
    }
    SetMember
    Push "id", 100, "m", "o"
    GetVariable
    Push 3, "setInterval"
    CallFunction
    SetVariable
    Push "id"
    GetVariable
    Trace
  )");
  // A second's worth of frames, enough for many more runs if clearing failed.
  ticks(12);
  EXPECT_EQ(traces, (Lines{"1", "first", "second"}));
  EXPECT_TRUE(diagnostics.empty());
}

TEST_F(ScriptTimersTest, WhatIsNoFunctionSetsNoIntervalAndAFailingOneIsReported) {
  // The refused call uses up no id, so the next interval gets 1, and clearing the unknown id 7
  // does nothing.
  load(R"(
    Push 100, 1, 2, "setInterval"
    CallFunction
    Trace
    Push 7, 1, "clearInterval"
    CallFunction
    Pop
    Push 100
    DefineFunction () {
      Push "again"
      Trace
      Push "x"
      Throw
    }
    Push 2, "setInterval"
    CallFunction
    Trace
  )");
  ticks(3);
  // Due at 100 and 200, it runs on frames 2 and 3: a throw is reported each time but does not end
  // the interval.
  EXPECT_EQ(traces, (Lines{"undefined", "1", "again", "again"}));
  EXPECT_EQ(diagnostics.size(), 2u);
  // A new movie starts without the old one's intervals.
  load("");
  traces.clear();
  ticks(3);
  EXPECT_EQ(traces, Lines{});
}

}  // namespace
}  // namespace quindra::engine
