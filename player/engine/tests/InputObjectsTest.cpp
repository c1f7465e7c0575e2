// Mouse, Key and Selection as movies use them: listeners told of the pointer and the keys,
// every clip's pointer handlers, the key state during a handler, and the focus.
#include <gtest/gtest.h>

#include "player/engine/Player.h"
#include "player/engine/tests/MovieBuilder.h"

namespace quindra::engine {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

constexpr std::uint16_t kSprite = 2;
constexpr std::uint16_t kField = 4;
constexpr std::uint16_t kFont = 5;

// name = new Object();
std::string newObject(std::string_view name) {
  return "Push \"" + std::string(name) + "\", 0, \"Object\"\nNewObject\nSetVariable\n";
}

// object.handler = function () { <body> };  where object is a variable.
std::string handler(std::string_view object, std::string_view name, std::string_view body) {
  return "Push \"" + std::string(object) + "\"\nGetVariable\nPush \"" + std::string(name) +
         "\"\nDefineFunction () {\n" + std::string(body) + "}\nSetMember\n";
}

// Pushes global.method(args...), args as Push operands, first to last.
std::string call(std::string_view global, std::string_view method, std::vector<std::string> args = {}) {
  std::string text;
  for (auto it = args.rbegin(); it != args.rend(); ++it) text += "Push " + *it + "\n";
  return text + "Push " + std::to_string(args.size()) + ", \"" + std::string(global) + "\"\nGetVariable\nPush \"" +
         std::string(method) + "\"\nCallMethod\n";
}

// Pushes global.method(variable).
std::string callWith(std::string_view global, std::string_view method, std::string_view variable) {
  return "Push \"" + std::string(variable) + "\"\nGetVariable\nPush 1, \"" + std::string(global) +
         "\"\nGetVariable\nPush \"" + std::string(method) + "\"\nCallMethod\n";
}

std::string traceText(std::string_view text) { return "Push \"" + std::string(text) + "\"\nTrace\n"; }

// Traces "<label> <value of the code that pushes it>".
std::string traceLabelled(std::string_view label, const std::string& push) {
  return "Push \"" + std::string(label) + " \"\n" + push + "Add2\nTrace\n";
}

swf::DefineEditText textField(std::string text) {
  swf::DefineEditText field;
  field.characterId = kField;
  field.bounds = {0, 2000, 0, 800};
  field.fontId = kFont;
  field.fontHeight = 240;
  field.initialText = std::move(text);
  return field;
}

class InputObjectsTest : public ::testing::Test {
protected:
  InputObjectsTest() {
    player.setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    player.setDiagnosticSink([this](std::string_view message) { diagnostics.emplace_back(message); });
  }
  void load(const Frames& frames) { player.load(bytes(frames)); }
  Lines take() { return std::exchange(traces, {}); }

  Player player;
  Lines traces;
  Lines diagnostics;
};

TEST_F(InputObjectsTest, MouseListenersAndEveryClipsHandlersHearThePointer) {
  load({{sprite(kSprite, {{}}), place(1, kSprite, 0, 0, "kid"),
         actions(newObject("l") + handler("l", "onMouseDown", traceLabelled("down", "Push \"_xmouse\"\nGetVariable\n")) +
                 handler("l", "onMouseUp", traceText("up")) + handler("l", "onMouseMove", traceText("move")) +
                 handler("kid", "onMouseDown", traceText("kid down")) + callWith("Mouse", "addListener", "l") +
                 "Pop\nStop\n")}});
  EXPECT_EQ(take(), Lines{});
  player.mouseMove({30, 40});
  player.mouseDown({30, 40});
  player.mouseUp({31, 40});
  EXPECT_EQ(take(), (Lines{"move", "kid down", "down 30", "up"}));
  EXPECT_TRUE(diagnostics.empty());
}

TEST_F(InputObjectsTest, AddingAListenerTwiceTellsItOnceAndRemovingAnswersWhetherItWasThere) {
  load({{actions(newObject("l") + handler("l", "onMouseDown", traceText("down")) +
                 callWith("Mouse", "addListener", "l") + "Trace\n" + callWith("Mouse", "addListener", "l") + "Pop\n" +
                 "Push \"Mouse\"\nGetVariable\nPush \"_listeners\"\nGetMember\nPush \"length\"\nGetMember\nTrace\n" +
                 "Stop\n")}});
  EXPECT_EQ(take(), (Lines{"true", "1"}));
  player.mouseDown({1, 1});
  EXPECT_EQ(take(), (Lines{"down"}));
  // Removed from within a handler of its own: told no more.
  load({{actions(newObject("l") +
                 handler("l", "onMouseDown",
                         traceText("down") + callWith("Mouse", "removeListener", "l") + "Trace\n") +
                 callWith("Mouse", "addListener", "l") + "Pop\nStop\n")}});
  player.mouseDown({1, 1});
  player.mouseDown({1, 1});
  EXPECT_EQ(take(), (Lines{"down", "true"}));
}

// Moves that nobody heard leave no trace in what the next one finds: a listener added, taken
// away, or brought in a new array put in place of Mouse's own, is heard or not from the next on.
TEST_F(InputObjectsTest, EachMoveFindsTheMouseListenersAsTheyAreThen) {
  const std::string newListeners = "Push \"Mouse\"\nGetVariable\nPush \"_listeners\", \"l\"\nGetVariable\n"
                                   "Push 1\nInitArray\nSetMember\n";
  load({{actions(newObject("l") + handler("l", "onMouseMove", traceText("heard")) + "Stop\n")},
        {actions(callWith("Mouse", "addListener", "l") + "Pop\n")},
        {actions(callWith("Mouse", "removeListener", "l") + "Pop\n")},
        {actions(newListeners)}});
  const Lines heardAt[] = {{}, {"heard", "heard"}, {}, {"heard", "heard"}};
  for (std::size_t frame = 0; frame < std::size(heardAt); ++frame) {
    player.gotoFrame(frame);
    player.mouseMove({10, 10});
    player.mouseMove({20, 10});
    EXPECT_EQ(take(), heardAt[frame]) << "frame " << frame;
  }
  EXPECT_TRUE(diagnostics.empty());
}

TEST_F(InputObjectsTest, KeyListenersReadTheKeyAndWhatIsHeld) {
  const std::string isDownLeft = call("Key", "isDown", {"37"});
  load({{actions(newObject("l") +
                 handler("l", "onKeyDown",
                         traceLabelled("down", call("Key", "getCode")) + traceLabelled("ascii", call("Key", "getAscii")) +
                             traceLabelled("left held", isDownLeft)) +
                 handler("l", "onKeyUp", traceLabelled("up", call("Key", "getCode")) + traceLabelled("left held", isDownLeft)) +
                 callWith("Key", "addListener", "l") + "Pop\n" +
                 traceLabelled("before", call("Key", "getCode")) + "Push \"Key\"\nGetVariable\nPush \"LEFT\"\nGetMember\n"
                 "Trace\nStop\n")}});
  EXPECT_EQ(take(), (Lines{"before 0", "37"}));
  player.keyDown({keys::kLeft, 0});
  player.keyDown({'A', 'a'});
  player.keyUp({keys::kLeft, 0});
  EXPECT_EQ(take(), (Lines{"down 37", "ascii 0", "left held true", "down 65", "ascii 97", "left held true", "up 37",
                           "left held false"}));
}

TEST_F(InputObjectsTest, SelectionMovesTheFocusBetweenWhatCanTakeIt) {
  load({{swf::DefineFont2{.fontId = kFont, .name = "Arial"}, textField("sette"), place(1, kField, 0, 0, "field"),
         sprite(kSprite, {{}}), place(2, kSprite, 0, 0, "kid"),
         actions(newObject("s") + R"(
    Push "s"
    GetVariable
    Push "onSetFocus"
    DefineFunction ("from", "to") {
      Push "focus "
      Push "from"
      GetVariable
      Add2
      Push " "
      Add2
      Push "to"
      GetVariable
      Add2
      Trace
    }
    SetMember
  )" + callWith("Selection", "addListener", "s") + "Pop\n" +
                 call("Selection", "getFocus") + "Trace\n" + call("Selection", "getBeginIndex") + "Trace\n" +
                 call("Selection", "setFocus", {"\"field\""}) + "Trace\n" + call("Selection", "getFocus") + "Trace\n" +
                 call("Selection", "getEndIndex") + "Trace\n" + call("Selection", "setSelection", {"2", "99"}) + "Pop\n" +
                 call("Selection", "getBeginIndex") + "Trace\n" + call("Selection", "getEndIndex") + "Trace\n" +
                 // A clip without button handlers cannot take the focus; one that asks for it can.
                 callWith("Selection", "setFocus", "kid") + "Trace\n" +
                 "Push \"kid\"\nGetVariable\nPush \"focusEnabled\", true\nSetMember\n" +
                 callWith("Selection", "setFocus", "kid") + "Trace\n" +
                 call("Selection", "setFocus", {"\"nowhere\""}) + "Trace\n" + call("Selection", "getFocus") +
                 "Trace\n" + call("Selection", "setFocus", {"null"}) + "Pop\n" + call("Selection", "getFocus") +
                 "Trace\n" + call("Selection", "getCaretIndex") + "Trace\nStop\n")}});
  EXPECT_EQ(traces, (Lines{"null", "-1", "focus null _level0.field", "true", "_level0.field", "5", "2", "5", "false",
                           "focus _level0.field _level0.kid", "true", "false", "_level0.kid", "focus _level0.kid null",
                           "null", "-1"}));
}

TEST_F(InputObjectsTest, FocusRectIsOneSettingSharedByEveryClip) {
  load({{sprite(kSprite, {{}}), place(1, kSprite, 0, 0, "kid"), actions(R"(
    Push "_focusrect"
    GetVariable
    Trace
    Push "_focusrect", false
    SetVariable
    Push "kid"
    GetVariable
    Push "_focusrect"
    GetMember
    Trace
    Stop
  )")}});
  EXPECT_EQ(traces, (Lines{"true", "false"}));
  EXPECT_FALSE(player.input().focusRect);
}

}  // namespace
}  // namespace quindra::engine
