// Text fields as scripts make and change them: createTextField, their settings, formats,
// scrolling and autoSize, checked by what they trace and what the stage draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "player/engine/Player.h"
#include "player/engine/RecordingCanvas.h"
#include "player/engine/TextField.h"
#include "player/engine/tests/MovieBuilder.h"
#include "player/engine/tests/PlayerInternals.h"
#include "player/swf/Writer.h"

namespace quindra::engine {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

constexpr std::uint16_t kField = 1;

// _root.createTextField(name, depth, x, y, width, height), its result traced.
std::string create(std::string_view name, int depth, int x, int y, int width, int height) {
  // Arguments are pushed last to first, then their count, then the object. The trace at the end
  // means that each script using this starts its traces with the call's result, which is
  // "undefined" below SWF 8.
  return "Push " + std::to_string(height) + ", " + std::to_string(width) + ", " + std::to_string(y) + ", " +
         std::to_string(x) + ", " + std::to_string(depth) + ", \"" + std::string(name) +
         "\", 6, \"_root\"\nGetVariable\nPush \"createTextField\"\nCallMethod\nTrace\n";
}

// object.member = value, the value a Push operand.
std::string set(std::string_view object, std::string_view member, std::string_view value) {
  // The value is spliced in as it stands, so a string has to bring its own quotes, as in "\"ab\"",
  // while true or 255 goes in bare.
  return "Push \"" + std::string(object) + "\"\nGetVariable\nPush \"" + std::string(member) + "\", " +
         std::string(value) + "\nSetMember\n";
}

std::string traceMember(std::string_view object, std::string_view member) {
  return "Push \"" + std::string(object) + "\"\nGetVariable\nPush \"" + std::string(member) + "\"\nGetMember\nTrace\n";
}

// object.method(args...), its result traced; args are Push operands, first to last.
std::string traceCall(std::string_view object, std::string_view method, const std::vector<std::string>& args = {}) {
  std::string text;
  // The first argument must end up nearest the top of the stack, just under the count, hence the
  // reverse walk.
  for (auto it = args.rbegin(); it != args.rend(); ++it) text += "Push " + *it + "\n";
  text += "Push " + std::to_string(args.size()) + ", \"" + std::string(object) + "\"\nGetVariable\nPush \"" +
          std::string(method) + "\"\nCallMethod\nTrace\n";
  return text;
}

// var name = new TextFormat(), then its members set: pairs of a name and a Push operand.
std::string newFormat(std::string_view name, const std::vector<std::pair<std::string, std::string>>& members) {
  // The name is pushed under the constructor's arguments, so SetVariable finds it below the new
  // object. The variable has to exist before set() can look it up by name.
  std::string text = "Push \"" + std::string(name) + "\", 0, \"TextFormat\"\nNewObject\nSetVariable\n";
  for (const auto& [member, value] : members) text += set(name, member, value);
  return text;
}

// Runs a script in a movie of one frame and keeps what it traces and reports. The player and both
// lists last for the whole test, so a test that calls run() again and compares traces has to clear
// them first.
class TextFieldScriptTest : public ::testing::Test {
protected:
  // The limits are a parameter because the player takes them when it is constructed; a derived
  // fixture passes its own.
  explicit TextFieldScriptTest(StageLimits limits = {}) : player(limits) {
    player.setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    player.setDiagnosticSink([this](std::string_view message) { diagnostics.emplace_back(message); });
  }
  void run(const std::string& script, std::uint8_t version = 6, std::vector<swf::Tag> before = {}) {
    // The script is the last tag of the frame, so whatever "before" defines and places comes ahead
    // of it.
    before.push_back(actions(script));
    swf::Movie made = movie({before});
    made.header.version = version;
    player.load(swf::writeMovie(made));
  }
  std::vector<RecordingCanvas::Call> drawn(RecordingCanvas::Call::Kind kind) {
    // Taking the update first brings the stage up to date before it is rendered. The matching
    // calls are copied out because the canvas ends with this function.
    player.takeUpdate();
    RecordingCanvas canvas;
    player.render(canvas);
    std::vector<RecordingCanvas::Call> calls;
    for (const auto& call : canvas.calls()) {
      if (call.kind == kind) calls.push_back(call);
    }
    return calls;
  }
  Lines drawnLines() {
    player.takeUpdate();
    RecordingCanvas canvas;
    player.render(canvas);
    Lines lines = canvas.lines();
    lines.erase(lines.begin());  // the stage's background
    return lines;
  }
  TextField& field(std::string_view name) {
    // The root must have a child of this name, as the result is dereferenced directly; a child of
    // another kind makes the cast throw std::bad_cast.
    return dynamic_cast<TextField&>(*PlayerInternals::root(player)->childNamed(name));
  }

  Player player;
  Lines traces;
  Lines diagnostics;
};

TEST_F(TextFieldScriptTest, CreateTextFieldGivesTheFieldFromSwf8) {
  const std::string script = create("made", 3, 0, 0, 10, 10) + "Push \"made\"\nGetVariable\nTypeOf\nTrace\n" +
                             traceCall("made", "getDepth");
  // The field is made in both versions, as its type and depth show; only the value returned by
  // createTextField differs.
  const std::pair<std::uint8_t, Lines> cases[] = {{7, {"undefined", "object", "3"}},
                                                  {8, {"_level0.made", "object", "3"}}};
  for (const auto& [version, expected] : cases) {
    traces.clear();
    run(script, version);
    // A std::uint8_t would be streamed as a character, so it is widened to print as a number.
    EXPECT_EQ(traces, expected) << "SWF " << int{version};
  }
}

TEST_F(TextFieldScriptTest, AMadeFieldIsDrawnAtItsPlaceInTheFormatOfItsFirstCharacter) {
  run(create("f", 1, 10, 20, 100, 40) + set("f", "text", "\"ab\"") +
      newFormat("big", {{"size", "20"}, {"bold", "true"}, {"color", "16711680"}, {"align", "\"center\""}}) +
      newFormat("small", {{"size", "8"}}) +
      // big over the first character, small over the second
      "Push \"big\"\nGetVariable\nPush 1, 0, 3, \"f\"\nGetVariable\nPush \"setTextFormat\"\nCallMethod\nPop\n"
      "Push \"small\"\nGetVariable\nPush 1, 2, \"f\"\nGetVariable\nPush \"setTextFormat\"\nCallMethod\nPop\n"
      "Push 0, \"f\"\nGetVariable\nPush \"getTextFormat\"\nCallMethod\nPush \"size\"\nGetMember\nTrace\n"
      "Push 1, 1, \"f\"\nGetVariable\nPush \"getTextFormat\"\nCallMethod\nPush \"size\"\nGetMember\nTrace\n"
      "Push 0, \"f\"\nGetVariable\nPush \"getTextFormat\"\nCallMethod\nPush \"font\"\nGetMember\nTrace\n");
  // Asked without an index, getTextFormat covers both characters: sizes 20 and 8 differ, so size
  // is null, while the font, set by neither format, is shared. Asked for index 1 alone, it gives
  // 8.
  EXPECT_EQ(traces, (Lines{"undefined", "null", "8", "Times New Roman"}));
  // The whole text is one call in the first character's format. 20 points are 400 twips, 16711680
  // is #FF0000, and the box is the field's 2000 by 800 twips less 40 on each side.
  EXPECT_EQ(drawnLines(), (Lines{"text \"ab\" font \"Times New Roman\" 400 #FF0000 center box 40 40 1960 760 @ 0.05 0 0 "
                                 "0.05 10 20"}));
  // The recorded line carries no mark for bold, so it is read from the call itself.
  EXPECT_TRUE(drawn(RecordingCanvas::Call::Kind::Text).at(0).text.bold);
}

TEST_F(TextFieldScriptTest, TextColorColoursTheTextAndTheTextThatComes) {
  // "b" is set after the colour, so it shows that textColor also changed the format given to new
  // text, not just the characters that were there.
  run(create("f", 1, 0, 0, 100, 40) + set("f", "text", "\"a\"") + set("f", "textColor", "255") +
      set("f", "text", "\"b\"") + traceMember("f", "textColor") +
      "Push 0, \"f\"\nGetVariable\nPush \"getNewTextFormat\"\nCallMethod\nPush \"color\"\nGetMember\nTrace\n");
  EXPECT_EQ(traces, (Lines{"undefined", "255", "255"}));
  EXPECT_EQ(formatColor(drawn(RecordingCanvas::Call::Kind::Text).at(0).color), "#0000FF");
}

TEST_F(TextFieldScriptTest, BackgroundAndBorderAreDrawnInTheirColoursUnderTheText) {
  run(create("f", 1, 0, 0, 10, 5) + set("f", "background", "true") + set("f", "backgroundColor", "65280") +
      set("f", "border", "true") + set("f", "borderColor", "255"));
  // The order of the lines is the order of drawing: background, border, then the text, which is
  // drawn even when empty.
  const Lines lines = drawnLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "fill #00FF00 M 0 0 L 200 0 L 200 100 L 0 100 Z @ 0.05 0 0 0.05 0 0");
  // The frame is a fill between two rectangles, the field's 200 by 100 twips and one 20 twips, or
  // a pixel, further in on each side.
  EXPECT_EQ(lines[1], "fill #0000FF M 0 0 L 200 0 L 200 100 L 0 100 Z M 20 20 L 180 20 L 180 80 L 20 80 Z @ 0.05 0 0 0.05 0 0");
  EXPECT_EQ(lines[2].substr(0, 7), "text \"\"");
}

// A field from x = 100 to 300 fits itself to "abcd", keeping the edge autoSize names.
TEST_F(TextFieldScriptTest, AutoSizeKeepsTheEdgeItNames) {
  struct Case {
    const char* autoSize;
    double left;   // where the left edge ends, or NaN when it moves
    double right;  // where the right edge ends, or NaN when it moves
  };
  // NaN marks an edge that is free to move. It never equals itself, so the checks below must use
  // std::isnan and not ==.
  const double moves = std::nan("");
  const Case cases[] = {{"\"left\"", 100, moves}, {"true", 100, moves}, {"\"right\"", moves, 300},
                        {"\"none\"", 100, 300}, {"false", 100, 300}};
  for (const Case& c : cases) {
    run(create("f", 1, 100, 0, 200, 40) + set("f", "autoSize", c.autoSize) + set("f", "text", "\"abcd\""));
    const TextField& f = field("f");
    EXPECT_EQ(f.localBounds().left, 0) << c.autoSize << ": the field moves, its bounds keep their origin";
    // The matrix holds the field's place and the bounds its extent, both in twips; their sum over
    // kTwips is the edge in pixels.
    const double left = (f.matrix().tx + f.localBounds().left) / kTwips;
    const double right = (f.matrix().tx + f.localBounds().right) / kTwips;
    if (!std::isnan(c.left)) {
      EXPECT_DOUBLE_EQ(left, c.left) << c.autoSize;
    }
    if (!std::isnan(c.right)) {
      // The right edge is the sum of a moved origin and a fitted width, so it may be off by up to
      // one twip.
      EXPECT_NEAR(right, c.right, 1.0 / kTwips) << c.autoSize;
    }
    if (std::isnan(c.left) || std::isnan(c.right)) {
      // The field starts 200 pixels wide, so a width below 100 shows that it did shrink to the
      // text.
      EXPECT_LT(right - left, 100) << c.autoSize;
    }
  }
  run(create("f", 1, 100, 0, 200, 40) + set("f", "autoSize", "\"center\"") + set("f", "text", "\"abcd\""));
  const TextField& centred = field("f");
  // The middle of the span from 100 to 300 is 200 pixels, and it has to stay there, to within a
  // twip, while both edges move.
  EXPECT_NEAR(centred.matrix().tx + centred.localBounds().left + centred.localBounds().width() / 2, 200 * kTwips, 1);
}

TEST_F(TextFieldScriptTest, AFieldShowsTheLinesFromTheOneScrolledTo) {
  // 40 pixels high: two lines of 12 points inside its gutter.
  run(create("f", 1, 0, 0, 100, 40) + set("f", "multiline", "true") + set("f", "text", "\"a\\rb\\rc\\rd\"") +
      traceMember("f", "maxscroll") + set("f", "scroll", "2") + traceMember("f", "scroll") +
      traceMember("f", "bottomScroll"));
  EXPECT_EQ(traces, (Lines{"undefined", "3", "2", "3"}));
  std::vector<std::string> shown;
  for (const auto& call : drawn(RecordingCanvas::Call::Kind::Text)) shown.push_back(call.text.text);
  EXPECT_EQ(shown, (Lines{"b", "c"}));
  // A line past the last useful one is cut back to it, here 9 to 3.
  field("f").setScroll(9);
  EXPECT_EQ(field("f").scroll(), 3);
  // One line leaves only scroll 1. The longer text set next does not bring the old position back.
  field("f").setOwnText("x");
  field("f").setOwnText("a\rb\rc\rd");
  EXPECT_EQ(field("f").scroll(), 1) << "a shorter text scrolled back within it";
}

TEST_F(TextFieldScriptTest, OnlyFieldsAtScriptDepthsAreRemovedByScripts) {
  swf::DefineEditText placed;
  placed.characterId = kField;
  placed.bounds = {0, 400, 0, 400};
  // Both fields are given depth 1, one by the script and one by a place tag, and these are not the
  // same depth. Both removals trace "undefined", so only the types traced afterwards tell which
  // field has gone.
  run(create("made", 1, 0, 0, 10, 10) + traceCall("made", "removeTextField") + traceCall("placed", "removeTextField") +
          "Push \"made\"\nGetVariable\nTypeOf\nTrace\nPush \"placed\"\nGetVariable\nTypeOf\nTrace\n",
      6, {placed, place(1, kField, 0, 0, "placed")});
  EXPECT_EQ(traces, (Lines{"undefined", "undefined", "undefined", "undefined", "object"}));
}

// The stage is drawn again only where something changed: each change of what a field
// shows must say so.
TEST_F(TextFieldScriptTest, EveryChangeOfWhatAFieldShowsRedrawsIt) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*change)(TextField& field);
  };
  const Case cases[] = {
      {"a setting", [](TextField& f) {
         // setSettings takes the whole set, so the current one is copied and a single member
         // changed, leaving the border as the only difference.
         FieldSettings settings = f.settings();
         settings.border = true;
         f.setSettings(settings);
       }},
      {"the text colour", [](TextField& f) { f.setTextColor(0xFF0000); }},
      {"a format", [](TextField& f) {
         // Only the size is held, so the format changes nothing else about the first character.
         TextFormat big;
         big.size = 30;
         f.setTextFormat(0, 1, big);
       }},
      {"the line scrolled to", [](TextField& f) { f.setScroll(2); }},
      {"the pixels scrolled", [](TextField& f) { f.setHScroll(5); }},
      {"the size", [](TextField& f) { f.resize(400, 400); }},
  };
  for (const Case& c : cases) {
    // The text is wider than the field and has more lines than fit in 20 pixels, so that both the
    // scroll and the horizontal scroll have somewhere to go.
    run(create("f", 1, 0, 0, 40, 20) + set("f", "multiline", "true") +
        set("f", "text", "\"a line too long for the field\\rb\\rc\""));
    player.takeUpdate();
    // The first picture has been taken and this tick finds nothing new, so a change reported by
    // the next tick can only come from the call between them.
    EXPECT_FALSE(player.tick().changed) << c.what;
    c.change(field("f"));
    EXPECT_TRUE(player.tick().changed) << c.what;
  }
}

TEST_F(TextFieldScriptTest, KeysTypeIntoTheFocusedFieldOnlyWhenItTakesInput) {
  for (const char* type : {"\"input\"", "\"dynamic\""}) {
    // The script asks for the focus whatever the type, so the type is the only difference between
    // the two runs.
    run(create("f", 1, 0, 0, 100, 20) + set("f", "type", type) +
        "Push \"f\"\nGetVariable\nPush 1, \"Selection\"\nGetVariable\nPush \"setFocus\"\nCallMethod\nPop\n");
    player.keyDown({'A', 'a'});
    player.keyUp({'A', 'a'});
    // The quotes belong to the value, as set() needs them. Wrapping one side in std::string
    // compares the characters and not the pointers.
    EXPECT_EQ(field("f").text(), std::string(type) == "\"input\"" ? "a" : "") << type;
  }
}

TEST_F(TextFieldScriptTest, APressFocusesTheFieldDrawnOnTopWhenItIsSelectable) {
  // The fields overlap from x = 50 to 100, so a press at 20 meets only "under" and one at 60 meets
  // both.
  run(create("under", 1, 0, 0, 100, 20) + create("over", 2, 50, 0, 100, 20) + set("over", "selectable", "false"));
  // The focus is held weakly; lock() gives null when there is none, which the checks compare with
  // nullptr.
  const auto focus = [this] { return PlayerInternals::context(player).input.focus.lock().get(); };
  const auto press = [this](Point where) {
    player.mouseMove(where);
    player.mouseDown(where);
    player.mouseUp(where);
  };
  press({20, 10});
  EXPECT_EQ(focus(), &field("under"));
  press({60, 10});
  EXPECT_EQ(focus(), nullptr) << "the field on top takes no focus, and the one under it loses it";
  // Only the upper field's visibility changes, so the same press now has to reach the one below.
  field("over").setVisible(false);
  press({60, 10});
  EXPECT_EQ(focus(), &field("under")) << "a hidden field covers nothing";

  // A field inside a hidden clip is not pressed on either.
  run("Push 3, \"box\", 2, \"_root\"\nGetVariable\nPush \"createEmptyMovieClip\"\nCallMethod\nPop\n"
      "Push 20, 100, 0, 0, 1, \"inner\", 6, \"box\"\nGetVariable\nPush \"createTextField\"\nCallMethod\nPop\n" +
      set("box", "_visible", "false"));
  press({20, 10});
  EXPECT_EQ(focus(), nullptr);
}

class FullStageTextFieldTest : public TextFieldScriptTest {
protected:
  // A limit of one object leaves the stage no room for a field made by a script.
  FullStageTextFieldTest() : TextFieldScriptTest(StageLimits{.maxObjects = 1}) {}
};

TEST_F(FullStageTextFieldTest, AFieldTheStageHasNoRoomForIsNotMade) {
  // SWF 8 is needed here: from that version a field that was made is returned, so "undefined" as
  // the result does tell of a failure.
  run(create("made", 1, 0, 0, 10, 10) + "Push \"made\"\nGetVariable\nTypeOf\nTrace\n", 8);
  EXPECT_EQ(traces, (Lines{"undefined", "undefined"}));
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_NE(diagnostics[0].find("text field not placed"), std::string::npos);
}

}  // namespace
}  // namespace quindra::engine
