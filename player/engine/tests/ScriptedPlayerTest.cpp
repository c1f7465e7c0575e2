// The engine with its AVM1 interpreter: small movies whose scripts are assembly text,
// checked by what they trace.
#include <gtest/gtest.h>

#include "player/engine/Player.h"
#include "player/engine/RecordingCanvas.h"
#include "player/engine/tests/MovieBuilder.h"
#include "player/engine/tests/PlayerInternals.h"
#include "player/swf/Writer.h"

namespace quindra::engine {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

constexpr std::uint16_t kSquare = 1;
constexpr std::uint16_t kSprite = 2;
constexpr std::uint16_t kButton = 3;
constexpr std::uint16_t kField = 4;
constexpr std::uint16_t kFont = 5;

// trace(object.member) for a variable holding an object.
std::string traceMember(std::string_view object, std::string_view member) {
  return "Push \"" + std::string(object) + "\"\nGetVariable\nPush \"" + std::string(member) + "\"\nGetMember\nTrace\n";
}

// object.method(args...) with its result traced; args are Push operands, first to last.
std::string traceCall(std::string_view object, std::string_view method, std::vector<std::string> args = {}) {
  std::string text;
  for (auto it = args.rbegin(); it != args.rend(); ++it) text += "Push " + *it + "\n";
  text += "Push " + std::to_string(args.size()) + ", \"" + std::string(object) + "\"\nGetVariable\nPush \"" +
          std::string(method) + "\"\nCallMethod\nTrace\n";
  return text;
}

// A 100 by 100 pixel button at (100, 100).
std::vector<swf::Tag> buttonDefinitions() {
  swf::ButtonRecord all;
  all.stateUp = all.stateOver = all.stateDown = all.stateHitTest = true;
  all.characterId = kSquare;
  all.depth = 1;
  return {rectangle(kSquare, {0, 2000, 0, 2000}, {0xFB, 0xE4, 0xE0}), swf::DefineButton2{kButton, false, {all}, {}}};
}

swf::DefineEditText boundField(std::string variable) {
  swf::DefineEditText field;
  field.characterId = kField;
  field.bounds = {0, 1000, 0, 800};
  field.fontId = kFont;
  field.fontHeight = 760;
  field.variableName = std::move(variable);
  return field;
}

class ScriptedPlayerTest : public ::testing::Test {
protected:
  explicit ScriptedPlayerTest(avm1::RuntimeLimits limits = {}) : player(StageLimits{}, limits) {
    player.setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    player.setDiagnosticSink([this](std::string_view message) { diagnostics.emplace_back(message); });
  }
  void load(const Frames& frames) { player.load(bytes(frames)); }
  void click(Point where) {
    player.mouseMove(where);
    player.mouseDown(where);
    player.mouseUp(where);
  }
  Lines texts() {
    player.takeUpdate();
    RecordingCanvas canvas;
    player.render(canvas);
    Lines out;
    for (const auto& call : canvas.calls()) {
      if (call.kind == RecordingCanvas::Call::Kind::Text) out.push_back(call.text.text);
    }
    return out;
  }

  Player player;
  Lines traces;
  Lines diagnostics;
};

TEST_F(ScriptedPlayerTest, AFramesObjectsAreThereWhenItsScriptRuns) {
  load({{sprite(kSprite, {{}}), place(1, kSprite, 0, 0, "kid"), actions("Push \"kid\"\nGetVariable\nTypeOf\nTrace")}});
  EXPECT_EQ(traces, (Lines{"movieclip"}));
  EXPECT_TRUE(diagnostics.empty());
}

TEST_F(ScriptedPlayerTest, ScriptsRunByTheRulesOfTheMoviesVersion) {
  // "" + undefined, then a child clip and a clip property named in capitals.
  const std::string_view source = R"(
    Push "", undefined
    Add2
    Trace
    Push "KID"
    GetVariable
    TypeOf
    Trace
    Push "kid"
    GetVariable
    Push "_X"
    GetMember
    Trace)";
  const std::pair<std::uint8_t, Lines> cases[] = {
      {6, {"", "movieclip", "30"}},
      {7, {"undefined", "undefined", "undefined"}},
  };
  for (const auto& [version, expected] : cases) {
    traces.clear();
    swf::Movie made = movie({{sprite(kSprite, {{}}), place(1, kSprite, 30, 0, "kid"), actions(source)}});
    made.header.version = version;
    player.load(swf::writeMovie(made));
    EXPECT_EQ(traces, expected) << "SWF " << int{version};
  }
}

TEST_F(ScriptedPlayerTest, NamesAreTheClipsVariablesFirstThenItsChildrenThenItsProperties) {
  load({{swf::DefineFont2{.fontId = kFont, .name = "Arial"}, boundField("_root.rowTxt"),
         place(1, kField, 0, 0, "rowTxt"), actions(R"(
    Push "rowTxt"
    GetVariable
    TypeOf
    Trace
    Push "rowTxt", 7
    SetVariable
    Push "rowTxt"
    GetVariable
    Trace
    Push "_x", 5
    SetVariable
    Push "_x"
    GetVariable
    Trace
    Push "_root"
    GetVariable
    Push "_x"
    GetMember
    Trace
  )")}});
  // The field first, then the variable of its name, which the field shows; _x is the clip's.
  EXPECT_EQ(traces, (Lines{"object", "7", "5", "5"}));
  EXPECT_EQ(texts(), (Lines{"7"}));
}

TEST_F(ScriptedPlayerTest, ClipsShowTheirPropertiesToScripts) {
  swf::PlaceObject2 kid = place(1, kSprite, 10, 20, "kid");
  load({{sprite(kSprite, {{}, {}}), kid,
         actions(traceMember("kid", "_x") + traceMember("kid", "_y") + traceMember("kid", "_xscale") +
                 traceMember("kid", "_yscale") + traceMember("kid", "_name") + traceMember("kid", "_currentframe") +
                 traceMember("kid", "_totalframes") + traceMember("kid", "_visible") + traceMember("kid", "_target") +
                 "Push \"kid\"\nGetVariable\nTrace\n" + traceCall("kid", "getDepth") + R"(
    Push "kid"
    GetVariable
    Push "_parent"
    GetMember
    Push "_root"
    GetVariable
    Equals2
    Trace
    Push "kid"
    GetVariable
    Push "_xscale", 50
    SetMember
    Push "kid"
    GetVariable
    Push "_visible", false
    SetMember
    Push "kid"
    GetVariable
    Push "_x", 12.5
    SetMember
    Stop
  )")}});
  EXPECT_EQ(traces, (Lines{"10", "20", "100", "100", "kid", "1", "2", "true", "/kid", "_level0.kid", "-16383",
                           "true"}));
  DisplayObject& clip = *PlayerInternals::root(player)->childNamed("kid");
  EXPECT_EQ(clip.matrix(), (Transform{0.5, 0, 0, 1, 250, 400}));
  EXPECT_FALSE(clip.isVisible());
}

TEST_F(ScriptedPlayerTest, XmouseAndYmouseFollowThePointerInEachClipsOwnSpace) {
  swf::PlaceObject2 kid = place(1, kSprite, 10, 20, "kid");
  kid.matrix = scaledTranslation(2, 2, 10, 20);
  load({{sprite(kSprite, {{}}), kid, actions(R"(
    Stop
    Push "onEnterFrame"
    DefineFunction () {
      Push "_xmouse"
      GetVariable
      Trace
      Push "_ymouse"
      GetVariable
      Trace
    )" + traceMember("kid", "_xmouse") + traceMember("kid", "_ymouse") + R"(
    }
    SetVariable
  )")}});
  player.mouseMove({110.5, 50});
  player.tick();
  EXPECT_EQ(traces, (Lines{"110.5", "50", "50.25", "15"}));
}

TEST_F(ScriptedPlayerTest, DuplicatesTakeScriptDepthsAndReplaceOneAnother) {
  load({{sprite(kSprite, {{}}), place(8, kSprite, 0, 0, "kid"), actions(traceCall("kid", "duplicateMovieClip",
                                                                                     {"\"a\"", "8"}) +
                                                                           traceCall("a", "getDepth") + R"(
    Push "kid", "b", 8
    CloneSprite
    Push "a"
    GetVariable
    TypeOf
    Trace
    Push "b"
    GetVariable
    Push "_name"
    GetMember
    Trace
    Push "b"
    RemoveSprite
    Push "b"
    GetVariable
    TypeOf
    Trace
  )" + traceCall("kid", "removeMovieClip") + "Push \"kid\"\nGetVariable\nTypeOf\nTrace\n")}});
  EXPECT_EQ(traces, (Lines{"_level0.a", "8", "undefined", "b", "undefined", "undefined", "movieclip"}));
}

// The start button's pattern: a handler that goes to a later frame and uses what it places.
TEST_F(ScriptedPlayerTest, AGotoInAHandlerPlacesAtOnceAndTheFramesScriptRunsAfterIt) {
  auto defs = buttonDefinitions();
  defs.push_back(sprite(kSprite, {{}}));
  defs.push_back(place(8, kButton, 100, 100, "btn"));
  defs.push_back(actions(R"(
    Stop
    Push "btn"
    GetVariable
    Push "onRelease"
    DefineFunction () {
      GotoFrame 2
      Stop
      Push "marker"
      GetVariable
      TypeOf
      Trace
      Push "btn"
      GetVariable
      TypeOf
      Trace
    }
    SetMember
  )"));
  load({defs, {}, {swf::RemoveObject2{8}, place(9, kSprite, 0, 0, "marker"), actions("Push \"frame 3\"\nTrace")}});
  click({150, 150});
  EXPECT_EQ(traces, (Lines{"movieclip", "undefined", "frame 3"}));
  EXPECT_EQ(player.currentFrame(), 2u);
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(ScriptedPlayerTest, ButtonHandlersFollowPressAndRelease) {
  auto defs = buttonDefinitions();
  defs.push_back(place(8, kButton, 100, 100, "btn"));
  defs.push_back(actions(R"(
    Stop
    Push "btn"
    GetVariable
    Push "onPress"
    DefineFunction () {
      Push "press"
      Trace
    }
    SetMember
    Push "btn"
    GetVariable
    Push "onRelease"
    DefineFunction () {
      Push "release"
      Trace
    }
    SetMember
    Push "btn"
    GetVariable
    Push "onReleaseOutside"
    DefineFunction () {
      Push "release outside"
      Trace
    }
    SetMember
  )"));
  load({defs});
  click({150, 150});
  EXPECT_EQ(traces, (Lines{"press", "release"}));
  traces.clear();
  player.mouseDown({150, 150});
  player.mouseMove({300, 300});
  player.mouseUp({300, 300});
  EXPECT_EQ(traces, (Lines{"press", "release outside"}));
  traces.clear();
  player.mouseDown({300, 300});
  player.mouseUp({150, 150});
  EXPECT_TRUE(traces.empty());
}

// target.handler = function () { trace(text + " " + this._name); }
std::string tracingHandler(std::string_view target, std::string_view handler, std::string_view text) {
  return "Push \"" + std::string(target) + "\"\nGetVariable\nPush \"" + std::string(handler) +
         "\"\nDefineFunction () {\n  Push \"" + std::string(text) +
         " \"\n  Push \"this\"\n  GetVariable\n  Push \"_name\"\n  GetMember\n  Add2\n  Trace\n}\nSetMember\n";
}

// A clip with button handlers takes the pointer as a button does, where its shapes are,
// and runs them with this the clip: above a button, it takes the click; a clip without
// them leaves the click to the button below.
TEST_F(ScriptedPlayerTest, AClipWithButtonHandlersActsAsAButton) {
  auto defs = buttonDefinitions();
  defs.push_back(sprite(kSprite, {{place(1, kSquare, 0, 0), actions("Stop")}}));
  defs.push_back(place(8, kButton, 100, 100, "btn"));
  defs.push_back(place(9, kSprite, 300, 100, "clip"));
  defs.push_back(place(10, kSprite, 150, 100, "cover"));  // over the button's right half
  defs.push_back(place(11, kSprite, 100, 150, "plain"));  // over its lower half, without handlers
  std::string script = "Stop\n";
  for (const char* target : {"btn", "clip", "cover"}) {
    script += tracingHandler(target, "onPress", "press") + tracingHandler(target, "onRelease", "release") +
              tracingHandler(target, "onReleaseOutside", "release outside");
  }
  defs.push_back(actions(script));
  load({defs});
  const struct {
    const char* what;
    Point down;
    Point up;
    Lines traces;
  } cases[] = {
      {"press and release over the clip", {350, 150}, {350, 150}, {"press clip", "release clip"}},
      {"release outside the clip", {350, 150}, {500, 500}, {"press clip", "release outside clip"}},
      {"press outside, release over the clip", {500, 500}, {350, 150}, {}},
      {"the clip over the button", {175, 125}, {175, 125}, {"press cover", "release cover"}},
      {"the button where no clip covers it", {125, 125}, {125, 125}, {"press btn", "release btn"}},
      {"a clip without handlers over the button", {125, 175}, {125, 175}, {"press btn", "release btn"}},
  };
  for (const auto& c : cases) {
    traces.clear();
    player.mouseMove(c.down);
    player.mouseDown(c.down);
    player.mouseMove(c.up);
    player.mouseUp(c.up);
    EXPECT_EQ(traces, c.traces) << c.what;
  }
  EXPECT_TRUE(diagnostics.empty());
}

// A handler a clip inherits counts as its own, and one given to MovieClip.prototype by a
// script is seen from the next pointer event on.
TEST_F(ScriptedPlayerTest, AButtonHandlerOnTheClipPrototypeMakesEveryClipAButton) {
  auto defs = buttonDefinitions();
  defs.push_back(sprite(kSprite, {{place(1, kSquare, 0, 0), actions("Stop")}}));
  defs.push_back(place(8, kButton, 100, 100, "btn"));
  defs.push_back(place(9, kSprite, 300, 100, "clip"));
  defs.push_back(actions(R"(
    Stop
    Push "btn"
    GetVariable
    Push "onRelease"
    DefineFunction () {
      Push "MovieClip"
      GetVariable
      Push "prototype"
      GetMember
      Push "onRelease"
      DefineFunction () {
        Push "release "
        Push "this"
        GetVariable
        Push "_name"
        GetMember
        Add2
        Trace
      }
      SetMember
    }
    SetMember
  )"));
  load({defs});
  click({350, 150});
  EXPECT_TRUE(traces.empty()) << "no handler yet";
  click({150, 150});
  click({350, 150});
  EXPECT_EQ(traces, (Lines{"release clip"}));
  EXPECT_TRUE(diagnostics.empty());
}

TEST_F(ScriptedPlayerTest, ButtonActionsRunOnTheTimelineHoldingTheButton) {
  auto defs = buttonDefinitions();
  swf::ButtonCondAction release = buttonActions("Push \"_name\"\nGetVariable\nTrace\nPlay");
  release.overDownToOverUp = true;
  std::get<swf::DefineButton2>(defs[1]).actions = {release};
  defs.push_back(place(8, kButton, 100, 100, "btn"));
  defs.push_back(actions("Stop"));
  load({{sprite(kSprite, {defs}), place(1, kSprite, 0, 0, "holder"), actions("Stop")}});
  dynamic_cast<MovieClip&>(*PlayerInternals::root(player)->childNamed("holder")).stop();
  click({150, 150});
  EXPECT_EQ(traces, (Lines{"holder"}));
}

TEST_F(ScriptedPlayerTest, OnEnterFrameRunsEveryTickWhetherOrNotTheTimelinePlays) {
  load({{sprite(kSprite, {{actions(R"(
      Push "onEnterFrame"
      DefineFunction () {
        Push "kid"
        Trace
      }
      SetVariable
    )")}, {}}),
         place(1, kSprite, 0, 0, "kid"), actions(R"(
      Stop
      Push "onEnterFrame"
      DefineFunction () {
        Push "root"
        Trace
      }
      SetVariable
    )")}});
  player.tick();
  player.tick();
  EXPECT_EQ(traces, (Lines{"kid", "root", "kid", "root"}));
}

// name.onUnload = name.onMouseDown = a function tracing the clip's name and what called it.
std::string tellingHandlers(std::string_view name) {
  std::string text;
  for (std::string_view handler : {"onUnload", "onMouseDown"}) {
    text += "Push \"" + std::string(name) + "\"\nGetVariable\nPush \"" + std::string(handler) +
            "\"\nDefineFunction () {\nPush \"" + std::string(handler) + " \", \"this\"\nGetVariable\n"
            "Push \"_name\"\nGetMember\nAdd2\nTrace\n}\nSetMember\n";
  }
  return text;
}

// A clip taken off the stage has its onUnload called where its removal stands among the
// scripts: after the script that removed it, or before the script of the frame whose
// timeline removed it; the clips inside a clip before it.
TEST_F(ScriptedPlayerTest, OnUnloadRunsWhereTheRemovalStandsAmongTheScripts) {
  load({{sprite(kSprite, {{}}), place(1, kSprite, 0, 0, "kid"), actions(
             "Push \"c\", 3, \"c\", 2, \"_root\"\nGetVariable\nPush \"createEmptyMovieClip\"\nCallMethod\nSetVariable\n"
             "Push \"inner\", 1, \"inner\", 2, \"c\"\nGetVariable\nPush \"createEmptyMovieClip\"\nCallMethod\n"
             "SetVariable\n" + tellingHandlers("kid") + tellingHandlers("c") + tellingHandlers("inner") +
             "Push 0, \"c\"\nGetVariable\nPush \"removeMovieClip\"\nCallMethod\nPop\nPush \"removed\"\nTrace\n")},
        {swf::RemoveObject2{1}, actions("Push \"frame 2\"\nTrace\nStop")}});
  EXPECT_EQ(traces, (Lines{"removed", "onUnload inner", "onUnload c"}));
  traces.clear();
  player.tick();
  EXPECT_EQ(traces, (Lines{"onUnload kid", "frame 2"}));
}

// A clip with an onUnload stays in its parent's list below every depth in use, off the
// stage but found by its name, until its handler has run; one without goes at once.
TEST_F(ScriptedPlayerTest, ARemovedClipWaitsForItsOnUnloadBelowEveryDepth) {
  const std::string traceC = "Push \"_root\"\nGetVariable\nPush \"c\"\nGetMember\nPushDuplicate\nTypeOf\nTrace\n"
                             "Push 0\nStackSwap\nPush \"getDepth\"\nCallMethod\nTrace\n";
  load({{actions("Push 3, \"c\", 2, \"_root\"\nGetVariable\nPush \"createEmptyMovieClip\"\nCallMethod\nPop\n"
                 "Push 4, \"plain\", 2, \"_root\"\nGetVariable\nPush \"createEmptyMovieClip\"\nCallMethod\nPop\n"
                 "Push \"_root\"\nGetVariable\nPush \"c\"\nGetMember\nPush \"onUnload\"\nDefineFunction () {\n" +
                 traceC + "}\nSetMember\n"
                 "Push 0, \"_root\"\nGetVariable\nPush \"c\"\nGetMember\nPush \"removeMovieClip\"\nCallMethod\nPop\n"
                 "Push 0, \"_root\"\nGetVariable\nPush \"plain\"\nGetMember\nPush \"removeMovieClip\"\nCallMethod\nPop\n" +
                 traceC + "Push \"_root\"\nGetVariable\nPush \"plain\"\nGetMember\nTypeOf\nTrace\n")}});
  EXPECT_EQ(traces, (Lines{"movieclip", "-32772", "undefined", "movieclip", "-32772"}));
  EXPECT_EQ(PlayerInternals::root(player)->childAt(unloadingDepth(3)), nullptr);
  EXPECT_TRUE(PlayerInternals::root(player)->children().empty());
}

// Pointer handlers reach every clip that has one, wherever the pointer is: the clips
// inside a clip before it, higher depths first.
TEST_F(ScriptedPlayerTest, OnMouseDownReachesEveryClipInsideOutHigherDepthsFirst) {
  load({{sprite(kSprite, {{}}), place(1, kSprite, 0, 0, "low"), place(2, kSprite, 0, 0, "high"),
         actions("Push \"low\"\nGetVariable\nPush \"inner\", 1, \"inner\", 2, \"low\"\nGetVariable\n"
                 "Push \"createEmptyMovieClip\"\nCallMethod\nSetMember\n" +
                 tellingHandlers("low") + tellingHandlers("high") + tellingHandlers("_root") +
                 "Push \"low\"\nGetVariable\nPush \"inner\"\nGetMember\nPush \"onMouseDown\"\nDefineFunction () {\n"
                 "Push \"onMouseDown inner\"\nTrace\n}\nSetMember\nStop")}});
  player.mouseDown({500, 500});
  EXPECT_EQ(traces, (Lines{"onMouseDown high", "onMouseDown inner", "onMouseDown low", "onMouseDown "}));
}

// A handler a clip's handler gives the clip's parent, whose events come after its own, runs
// in the same tick, and every tick on.
TEST_F(ScriptedPlayerTest, AnOnEnterFrameGivenDuringATickRunsInThatTick) {
  load({{sprite(kSprite, {{actions(R"(
      Push "onEnterFrame"
      DefineFunction () {
        Push "kid"
        Trace
        Push "_parent"
        GetVariable
        Push "onEnterFrame"
        DefineFunction () {
          Push "root"
          Trace
        }
        SetMember
      }
      SetVariable
    )")}}),
         place(1, kSprite, 0, 0, "kid"), actions("Stop")}});
  player.tick();
  player.tick();
  EXPECT_EQ(traces, (Lines{"kid", "root", "kid", "root"}));
}

// kid.name = function () { trace(said); }, for assembly that pushes what is said.
std::string tracingHandler(std::string_view name, std::string_view pushSaid) {
  return "Push \"kid\"\nGetVariable\nPush \"" + std::string(name) + "\"\nDefineFunction () {\n" +
         std::string(pushSaid) + "\nTrace\n}\nSetMember\n";
}

// A pointer press and release reach the clips' pointer handlers before the button they
// fall on, so that onMouseUp may disable the clip before its release: then it has none.
TEST_F(ScriptedPlayerTest, PointerHandlersRunBeforeTheButtonsAClipDisabledSinceItsPressGetsNoRelease) {
  load({{rectangle(kSquare, {0, 2000, 0, 2000}, {0, 0, 255}), sprite(kSprite, {{place(1, kSquare)}}),
         place(1, kSprite, 0, 0, "kid"),
         actions(tracingHandler("onPress", "Push \"pressed\"") + tracingHandler("onRelease", "Push \"released\"") +
                 tracingHandler("onMouseDown", "Push \"down\"") +
                 "Push \"kid\"\nGetVariable\nPush \"onMouseUp\"\nDefineFunction () {\nPush \"up\"\nTrace\n"
                 "Push \"this\"\nGetVariable\nPush \"enabled\", \"this\"\nGetVariable\nPush \"disable\"\nGetMember\n"
                 "Not\nSetMember\n}\nSetMember\nStop")}});
  for (const bool disable : {false, true}) {
    traces.clear();
    PlayerInternals::scriptBridge(player).runtime().setMember(
        PlayerInternals::scriptBridge(player).valueOf(PlayerInternals::root(player)->childNamed("kid")), "disable",
        avm1::Value::boolean(disable));
    player.mouseMove({50, 50});
    player.mouseDown({50, 50});
    player.mouseUp({50, 50});
    const Lines expected = disable ? Lines{"down", "pressed", "up"} : Lines{"down", "pressed", "up", "released"};
    EXPECT_EQ(traces, expected) << (disable ? "disabled on the way up" : "left enabled");
    static_cast<MovieClip&>(*PlayerInternals::root(player)->childNamed("kid")).setEnabled(true);
  }
}

// A handler on the clip prototype runs for every clip; a child named like the handler, which
// is no function, shadows it on its parent.
TEST_F(ScriptedPlayerTest, OnEnterFrameIsFoundOnThePrototypeAndNotInAChildOfItsName) {
  load({{sprite(kSprite, {{}}), place(1, kSprite, 0, 0, "kid"), place(2, kSprite, 0, 0, "other"), actions(R"(
      Stop
      Push "MovieClip"
      GetVariable
      Push "prototype"
      GetMember
      Push "onEnterFrame"
      DefineFunction () {
        Push "this"
        GetVariable
        Push "_name"
        GetMember
        Trace
      }
      SetMember
    )")}});
  player.tick();
  EXPECT_EQ(traces, (Lines{"other", "kid", ""}));
  traces.clear();
  dynamic_cast<MovieClip&>(*PlayerInternals::root(player)->childNamed("other")).setName("onEnterFrame");
  player.tick();
  EXPECT_EQ(traces, (Lines{"onEnterFrame", "kid"}));
}

// Each kind's own properties, found before those every object has; a read-only one takes
// an assignment and keeps its value, a field's variable takes another name.
TEST_F(ScriptedPlayerTest, EachKindHasItsOwnPropertiesAndReadOnlyOnesKeepTheirValues) {
  constexpr std::uint16_t kFreeField = 6;
  swf::DefineEditText free = boundField("");
  free.characterId = kFreeField;
  auto defs = buttonDefinitions();
  defs.insert(defs.end(), {swf::DefineFont2{.fontId = kFont, .name = "Arial"}, boundField("_root.v"), free,
                           sprite(kSprite, {{}, {}}), place(1, kSprite, 0, 0, "kid"), place(2, kButton, 0, 0, "btn"),
                           place(3, kField, 0, 0, "bound"), place(4, kFreeField, 0, 0, "free")});
  struct Case {
    std::string object;
    std::string member;
    std::string assigned;  // a Push operand, or empty to only read
    std::string read;
  };
  const Case cases[] = {
      {"btn", "enabled", "", "true"},
      {"btn", "enabled", "false", "false"},
      {"btn", "_currentframe", "", "undefined"},
      {"bound", "variable", "", "_root.v"},
      {"bound", "text", "42", "42"},
      {"bound", "variable", "\"w\"", "w"},
      {"free", "variable", "", "null"},
      {"free", "text", "\"ciao\"", "ciao"},
      {"kid", "_totalframes", "", "2"},
      {"kid", "_totalframes", "9", "2"},
      {"kid", "_framesloaded", "9", "2"},
      {"kid", "_currentframe", "2", "1"},
      {"kid", "enabled", "", "true"},
      {"kid", "enabled", "0", "false"},
      {"kid", "useHandCursor", "", "true"},
      {"kid", "_x", "7", "7"},
  };
  std::string script;
  Lines expected;
  for (const Case& c : cases) {
    if (!c.assigned.empty()) {
      script += "Push \"" + c.object + "\"\nGetVariable\nPush \"" + c.member + "\", " + c.assigned + "\nSetMember\n";
    }
    script += traceMember(c.object, c.member);
    expected.push_back(c.read);
  }
  // The bound field's text went to the variable it shows.
  script += "Push \"v\"\nGetVariable\nTrace\n";
  expected.push_back("42");
  defs.push_back(actions(script + "Stop"));
  load({defs});
  EXPECT_EQ(traces, expected);
}

TEST_F(ScriptedPlayerTest, FieldsShowNumbersAsFlashPrintsThem) {
  load({{swf::DefineFont2{.fontId = kFont, .name = "Arial"}, boundField("displaynum"),
         sprite(kSprite, {{place(1, kField, 0, 0, "displaynum")}}), place(1, kSprite, 0, 0, "cell"), actions(R"(
    Push "cell"
    GetVariable
    Push "displaynum", 0.1, 0.2
    Add2
    SetMember
  )")}});
  EXPECT_EQ(texts(), (Lines{"0.3"}));
}

// A field in clip "cell" bound to a variable shows what a handler changes on the next tick:
// the variable written or deleted, a variable of another clip its path leads to (neither clip
// written before), the name of a clip the variable holds.
TEST_F(ScriptedPlayerTest, ABoundFieldShowsEveryChangeOfWhatItReads) {
  constexpr std::uint16_t kEmptySprite = 7;
  const std::string cellMember = "Push \"cell\"\nGetVariable\nPush \"displaynum\"\n";
  struct Case {
    const char* path;
    std::string setUp;
    std::string change;
    Lines before;
    Lines after;
  };
  const Case cases[] = {
      {"displaynum", cellMember + "Push 1\nSetMember\n", cellMember + "Push 2\nSetMember\n", {"1"}, {"2"}},
      {"displaynum", cellMember + "Push 1\nSetMember\n", cellMember + "Delete\nPop\n", {"1"}, {""}},
      {"_root.other.w", "", "Push \"other\"\nGetVariable\nPush \"w\", \"b\"\nSetMember\n", {""}, {"b"}},
      {"displaynum", cellMember + "Push \"other\"\nGetVariable\nSetMember\n",
       "Push \"other\"\nGetVariable\nPush \"_name\", \"renamed\"\nSetMember\n", {"_level0.other"}, {"_level0.renamed"}},
  };
  for (const Case& c : cases) {
    load({{swf::DefineFont2{.fontId = kFont, .name = "Arial"}, boundField(c.path), sprite(kSprite, {{place(1, kField)}}),
           sprite(kEmptySprite, {{}}), place(1, kSprite, 0, 0, "cell"), place(2, kEmptySprite, 0, 0, "other"),
           actions(c.setUp + "Push \"onEnterFrame\"\nDefineFunction () {\n" + c.change + "}\nSetVariable\nStop\n")}});
    EXPECT_EQ(texts(), c.before) << c.path << " after " << c.setUp;
    player.tick();
    EXPECT_EQ(texts(), c.after) << c.path << " after " << c.change;
  }
}

// Fields in clips "a" and "b" stand through frames that write only variables of the main
// timeline, then a handler changes what one of them reads on a later frame: that field shows
// it on that frame, and the other keeps its text.
TEST_F(ScriptedPlayerTest, ABoundFieldThatStoodForFramesShowsALaterChange) {
  constexpr int kStillFrames = 3;
  struct Case {
    const char* what;
    std::string change;  // on the frame the main timeline's n reaches kStillFrames
    Lines after;
  };
  const std::string aMember = "Push \"a\"\nGetVariable\nPush \"displaynum\"\n";
  const Case cases[] = {
      {"written", aMember + "Push 2\nSetMember\n", {"2", "1"}},
      {"deleted", aMember + "Delete\nPop\n", {"", "1"}},
      {"set on its timeline", "SetTarget \"a\"\nPush \"displaynum\", 3\nSetVariable\nSetTarget \"\"\n", {"3", "1"}},
  };
  for (const Case& c : cases) {
    load({{swf::DefineFont2{.fontId = kFont, .name = "Arial"}, boundField("displaynum"),
           sprite(kSprite, {{place(1, kField)}}), place(1, kSprite, 0, 0, "a"), place(2, kSprite, 0, 40, "b"),
           actions(aMember + "Push 1\nSetMember\nPush \"b\"\nGetVariable\nPush \"displaynum\", 1\nSetMember\n"
                   "Push \"n\", 0\nSetVariable\n"
                   "Push \"onEnterFrame\"\nDefineFunction () {\nPush \"n\", \"n\"\nGetVariable\nIncrement\n"
                   "SetVariable\nPush \"n\"\nGetVariable\nPush " + std::to_string(kStillFrames) +
                   "\nEquals2\nNot\nIf done\n" + c.change + "done:\n}\nSetVariable\nStop\n")}});
    EXPECT_EQ(texts(), (Lines{"1", "1"})) << c.what;
    for (int frame = 1; frame < kStillFrames; ++frame) {
      player.tick();
      EXPECT_EQ(texts(), (Lines{"1", "1"})) << c.what << " on frame " << frame;
    }
    player.tick();
    EXPECT_EQ(texts(), c.after) << c.what;
    EXPECT_TRUE(diagnostics.empty()) << c.what << ": " << (diagnostics.empty() ? "" : diagnostics.front());
  }
}

TEST_F(ScriptedPlayerTest, GetTimerCountsThePlayedFrames) {
  load({{actions(R"(
    Push "onEnterFrame"
    DefineFunction () {
      Push 0, "getTimer"
      CallFunction
      Trace
    }
    SetVariable
  )")}, {}});
  for (int i = 0; i < 12; ++i) player.tick();
  EXPECT_EQ(traces.back(), "1000");
}

class RunawayScriptTest : public ScriptedPlayerTest {
protected:
  RunawayScriptTest() : ScriptedPlayerTest(avm1::RuntimeLimits{.maxCallDepth = 32, .maxActionsPerRun = 10'000}) {}
};

TEST_F(RunawayScriptTest, ARunawayScriptEndsAloneAndThePlayerGoesOn) {
  load({{actions(R"(
    Push "onEnterFrame"
    DefineFunction () {
      Push "tick"
      Trace
    }
    SetVariable
    Push "f"
    DefineFunction () {
      Push 0, "f"
      CallFunction
    }
    SetVariable
    Push 0, "f"
    CallFunction
  forever:
    Jump forever
  )")},
        {actions("Push \"frame 2\"\nTrace")}});
  EXPECT_EQ(diagnostics.size(), 1u);
  EXPECT_NE(diagnostics.front().find("_level0"), std::string::npos) << diagnostics.front();
  player.tick();
  EXPECT_EQ(traces, (Lines{"tick", "frame 2"}));
}

TEST_F(RunawayScriptTest, FrameScriptsThatGoToEachOtherForeverAreCutOff) {
  load({{actions("GotoFrame 1\nPlay")}, {actions("GotoFrame 0\nPlay")}});
  ASSERT_FALSE(diagnostics.empty());
  EXPECT_NE(diagnostics.back().find("scripts queued"), std::string::npos);
  player.tick();  // still running
}

// An onUnload that makes and removes another clip with itself as its onUnload, forever:
// cut off at the limit of scripts, the clips that waited for theirs gone unheard.
TEST_F(RunawayScriptTest, OnUnloadHandlersThatRemoveClipsForeverAreCutOff) {
  const std::string makeAndRemove =
      "Push 3, \"c\", 2, \"_root\"\nGetVariable\nPush \"createEmptyMovieClip\"\nCallMethod\nPushDuplicate\n"
      "Push \"onUnload\", \"again\"\nGetVariable\nSetMember\n"
      "Push 0\nStackSwap\nPush \"removeMovieClip\"\nCallMethod\nPop\n";
  load({{actions("Push \"again\"\nDefineFunction () {\n" + makeAndRemove + "}\nSetVariable\n" + makeAndRemove)}});
  ASSERT_FALSE(diagnostics.empty());
  EXPECT_NE(diagnostics.back().find("scripts queued"), std::string::npos);
  EXPECT_TRUE(PlayerInternals::root(player)->children().empty());
  player.tick();  // still running
}

}  // namespace
}  // namespace quindra::engine
