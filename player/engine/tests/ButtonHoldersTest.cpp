// A stage where nothing can act as a button lets the pointer pass unsearched, until a script
// or the timeline gives it something that can: from the next pointer event on, that takes it.
#include <gtest/gtest.h>

#include <string>

#include "player/engine/Player.h"
#include "player/engine/tests/MovieBuilder.h"

namespace quindra::engine {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

constexpr std::uint16_t kSquare = 1;
constexpr std::uint16_t kSprite = 2;
constexpr std::uint16_t kButton = 3;
constexpr std::uint16_t kClipDepth = 1;
constexpr std::uint16_t kButtonDepth = 2;
// The clip's square covers the stage from (300, 100) to (400, 200).
constexpr Point kOverTheClip{350, 150};
constexpr Point kOverNothing{50, 450};

// function () { trace("<text> " + this._name); }
std::string tracingFunction(std::string_view text) {
  return "DefineFunction () {\n  Push \"" + std::string(text) +
         " \"\n  Push \"this\"\n  GetVariable\n  Push \"_name\"\n  GetMember\n  Add2\n  Trace\n}\n";
}

// A 100 by 100 pixel button whose roll-over traces.
swf::DefineButton2 tracingButton() {
  swf::ButtonRecord all;
  all.stateUp = all.stateOver = all.stateDown = all.stateHitTest = true;
  all.characterId = kSquare;
  all.depth = 1;
  swf::ButtonCondAction rollOver = buttonActions("Push \"over the button\"\nTrace");
  rollOver.idleToOverUp = true;
  return swf::DefineButton2{kButton, false, {all}, {rollOver}};
}

class ButtonHoldersTest : public ::testing::Test {
protected:
  ButtonHoldersTest() {
    player.setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    player.setDiagnosticSink([this](std::string_view message) { diagnostics.emplace_back(message); });
  }

  // A plain clip on the stage, and a prototype with a roll-over handler that nothing has yet;
  // the second frame gives the stage what the case makes of it.
  void load(std::vector<swf::Tag> secondFrame) {
    const std::string firstScript = "Push \"withHandler\", 0, \"Object\"\nNewObject\nSetVariable\n"
                                    "Push \"withHandler\"\nGetVariable\nPush \"onRollOver\"\n" +
                                    tracingFunction("over") + "SetMember\nStop\n";
    player.load(bytes({{rectangle(kSquare, {0, 2000, 0, 2000}, {0xFB, 0xE4, 0xE0}),
                        sprite(kSprite, {{place(1, kSquare, 0, 0), actions("Stop")}}), tracingButton(),
                        place(kClipDepth, kSprite, 300, 100, "c"), actions(firstScript)},
                       std::move(secondFrame)}));
  }

  Player player;
  Lines traces;
  Lines diagnostics;
};

TEST_F(ButtonHoldersTest, WhatCanTakeThePointerLaterTakesItFromTheNextMove) {
  const std::string toClip = "Push \"c\"\nGetVariable\nPush \"";
  const struct {
    const char* what;
    std::vector<swf::Tag> secondFrame;
    Lines traces;
  } cases[] = {
      {"a handler given to the clip", {actions(toClip + "onRollOver\"\n" + tracingFunction("over") + "SetMember")},
       {"over c"}},
      {"a handler given to every clip's prototype",
       {actions("Push \"MovieClip\"\nGetVariable\nPush \"prototype\"\nGetMember\nPush \"onRollOver\"\n" +
                tracingFunction("over") + "SetMember")},
       {"over c"}},
      {"a prototype with a handler given to the clip",
       {actions(toClip + "__proto__\"\nPush \"withHandler\"\nGetVariable\nSetMember")},
       {"over c"}},
      {"a button placed over the clip", {place(kButtonDepth, kButton, 300, 100, "b")}, {"over the button"}},
  };
  for (const auto& c : cases) {
    load(c.secondFrame);
    traces.clear();
    player.mouseMove(kOverTheClip);
    player.mouseMove(kOverNothing);
    EXPECT_TRUE(traces.empty()) << c.what << ": nothing takes the pointer yet";
    player.gotoFrame(1);
    player.mouseMove(kOverTheClip);
    EXPECT_EQ(traces, c.traces) << c.what;
  }
  EXPECT_TRUE(diagnostics.empty());
}

}  // namespace
}  // namespace quindra::engine
