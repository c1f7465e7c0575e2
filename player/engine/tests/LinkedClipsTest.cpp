// Init actions, linkage names and registered classes: small movies whose scripts are
// assembly text, checked by what they trace (the orders as the reference player prints them).
#include <gtest/gtest.h>

#include "player/avm1/Assembler.h"
#include "player/engine/Player.h"
#include "player/engine/tests/MovieBuilder.h"
#include "player/swf/Writer.h"

namespace quindra::engine {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

constexpr std::uint16_t kBall = 2;
constexpr std::uint16_t kPlain = 3;

std::string traceText(std::string_view text) { return "Push \"" + std::string(text) + "\"\nTrace\n"; }

// trace(prefix + this._name + " " + this.note)
std::string traceNameAndNote(std::string_view prefix) {
  return "Push \"" + std::string(prefix) + "\", \"this\"\nGetVariable\nPush \"_name\"\nGetMember\nAdd2\n" +
         "Push \" \"\nAdd2\nPush \"this\"\nGetVariable\nPush \"note\"\nGetMember\nAdd2\nTrace\n";
}

// Ball = function () { trace("made " + this._name + " " + this.note); };
// Ball.prototype = new MovieClip(); trace(Object.registerClass(linkage, Ball));
std::string registerBall(std::string_view linkage) {
  return "Push \"Ball\"\nDefineFunction () {\n" + traceNameAndNote("made ") + "}\nSetVariable\n" +
         "Push \"Ball\"\nGetVariable\nPush \"prototype\", 0, \"MovieClip\"\nNewObject\nSetMember\n" +
         "Push \"Ball\"\nGetVariable\nPush \"" + std::string(linkage) + "\", 2, \"Object\"\nGetVariable\n" +
         "Push \"registerClass\"\nCallMethod\nTrace\n";
}

// trace(target.attachMovie(linkage, name, depth)), or with {note: note} as its fourth argument.
std::string attach(std::string_view target, std::string_view linkage, std::string_view name, int depth,
                   std::string_view note = "") {
  std::string text;
  if (!note.empty()) text += "Push \"note\", \"" + std::string(note) + "\", 1\nInitObject\n";
  text += "Push " + std::to_string(depth) + ", \"" + std::string(name) + "\", \"" + std::string(linkage) + "\", " +
          (note.empty() ? "3" : "4") + ", \"" + std::string(target) + "\"\n";
  return text + "GetVariable\nPush \"attachMovie\"\nCallMethod\nTrace\n";
}

swf::DoInitAction initActions(std::uint16_t spriteId, std::string_view source) {
  return swf::DoInitAction{spriteId, avm1::assemble(std::string(source) + "\nEnd\n")};
}

swf::ExportAssets exports() { return swf::ExportAssets{{{kBall, "Ball"}, {kPlain, "Plain"}}}; }

class LinkedClipsTest : public ::testing::Test {
protected:
  LinkedClipsTest() {
    player.setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    player.setDiagnosticSink([this](std::string_view message) { diagnostics.emplace_back(message); });
  }
  void load(const Frames& frames, std::uint8_t version = 7) {
    swf::Movie made = movie(frames);
    made.header.version = version;
    player.load(swf::writeMovie(made));
  }
  // The two symbols; a clip of either traces its name on its first frame.
  static std::vector<swf::Tag> symbols() {
    return {sprite(kBall, {{actions(traceNameAndNote("frame of "))}}), sprite(kPlain, {{actions(traceText("plain"))}}),
            exports()};
  }
  static std::vector<swf::Tag> with(std::vector<swf::Tag> tags, std::vector<swf::Tag> more) {
    tags.insert(tags.end(), more.begin(), more.end());
    return tags;
  }

  Player player;
  Lines traces;
  Lines diagnostics;
};

// The init actions of a later frame run too, when the movie is loaded.
TEST_F(LinkedClipsTest, InitActionsRunOnceInTagOrderBeforeTheFramesScripts) {
  load({{actions(traceText("frame 1")), sprite(kPlain, {{}}), initActions(kPlain, traceText("init 3")),
         initActions(kBall, traceText("init 2") + "Push \"this\"\nGetVariable\nTrace")},
        {actions(traceText("frame 2")), initActions(kPlain, traceText("init of frame 2"))}});
  player.tick();
  player.tick();  // back to the first frame, then on to the second again: no init action runs twice
  player.tick();
  EXPECT_EQ(traces,
            (Lines{"init 3", "init 2", "_level0", "init of frame 2", "frame 1", "frame 2", "frame 1", "frame 2"}));
}

TEST_F(LinkedClipsTest, InitActionsOfAFrameAGotoPassesOverStillRun) {
  load({{actions("Push 3\nGotoFrame2 stop")}, {initActions(kBall, traceText("init of frame 2"))},
        {actions(traceText("frame 3"))}});
  EXPECT_EQ(traces, (Lines{"init of frame 2", "frame 3"}));
}

TEST_F(LinkedClipsTest, APlacedClipOfARegisteredSymbolIsMadeBeforeTheFrameScriptsRun) {
  load({with(symbols(), {actions(traceText("root frame")), initActions(kBall, registerBall("Ball")),
                         place(1, kBall, 0, 0, "a"), place(2, kPlain, 0, 0, "p"),
                         actions("Push \"a\"\nGetVariable\nPush \"Ball\"\nGetVariable\nInstanceOf\nTrace\n"
                                 "Push \"p\"\nGetVariable\nPush \"Ball\"\nGetVariable\nInstanceOf\nTrace")})});
  // Each placed clip's first frame script runs where its placement stands among the frame's scripts.
  EXPECT_EQ(traces, (Lines{"true", "made a undefined", "root frame", "frame of a undefined", "plain", "true", "false"}));
}

TEST_F(LinkedClipsTest, AttachMovieMakesAClipOfAnExportedSymbol) {
  load({with(symbols(),
             {actions(registerBall("Ball") + attach("this", "ball", "b", 5, "hi") + traceText("after") +
                      "Push \"b\"\nGetVariable\nPush \"getDepth\"\nCallMethod\nTrace\n" +
                      attach("this", "Plain", "p", 6) + attach("this", "Nothing", "n", 7) +
                      attach("this", "Ball", "low", -20000) + attach("b", "Plain", "inner", 1))})});
  EXPECT_EQ(traces, (Lines{"true", "made b hi", "_level0.b", "after", "5", "_level0.p", "undefined", "undefined",
                           "_level0.b.inner", "frame of b hi", "plain", "plain"}));
}

TEST_F(LinkedClipsTest, ADuplicateOfARegisteredClipIsMadeAtOnce) {
  load({with(symbols(), {actions(registerBall("Ball") + attach("this", "Ball", "b", 5, "hi") +
                                 "Push \"e\", 9, \"b\"\nGetVariable\nPush \"duplicateMovieClip\"\nCallMethod\nTrace\n" +
                                 traceText("after"))})});
  EXPECT_EQ(traces, (Lines{"true", "made b hi", "_level0.b", "made e undefined", "_level0.e", "after",
                           "frame of b hi", "frame of e undefined"}));
}

struct CaseRule {
  std::uint8_t version;
  bool registeredClassFound;
};

class LinkageCaseTest : public LinkedClipsTest, public ::testing::WithParamInterface<CaseRule> {};

TEST_P(LinkageCaseTest, RegisteredNamesMatchByTheVersionsRuleExportsWithoutRegardToCase) {
  load({with(symbols(), {actions(registerBall("BALL") + attach("this", "bAlL", "b", 5))})}, GetParam().version);
  // Before SWF 7 the missing note prints as nothing.
  const std::string note = GetParam().version >= 7 ? "undefined" : "";
  Lines expected = {"true"};
  if (GetParam().registeredClassFound) expected.push_back("made b " + note);
  expected.insert(expected.end(), {"_level0.b", "frame of b " + note});
  EXPECT_EQ(traces, expected);
}

INSTANTIATE_TEST_SUITE_P(Versions, LinkageCaseTest, ::testing::Values(CaseRule{6, true}, CaseRule{7, false}),
                         [](const auto& info) { return "Swf" + std::to_string(info.param.version); });

TEST_F(LinkedClipsTest, WhatTheReaderReadPastIsReportedOnLoading) {
  swf::Movie made = movie({{actions(traceText("played"))}});
  std::vector<std::uint8_t> file = swf::writeMovie(made);
  // A sprite of one frame whose tag list stops without its End, before the movie's End.
  const std::vector<std::uint8_t> spriteTag = {0xC6, 0x09, 0x07, 0x00, 0x01, 0x00, 0x40, 0x00};
  file.insert(file.end() - 2, spriteTag.begin(), spriteTag.end());
  const auto length = static_cast<std::uint32_t>(file.size());
  for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
  player.load(file);
  EXPECT_EQ(traces, (Lines{"played"}));
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_NE(diagnostics[0].find("DefineSprite tag: tag list ends without an End tag"), std::string::npos)
      << diagnostics[0];
}

}  // namespace
}  // namespace quindra::engine
