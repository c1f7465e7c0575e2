// Stage as scripts see it: its size, read-only, the settings scripts may change, and its
// listeners told of a new size of the view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/engine/Player.h"
#include "player/engine/tests/MovieBuilder.h"
#include "player/swf/Writer.h"

namespace quindra::engine {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

// Each snippet takes off the stack all that it pushes, so snippets can be joined in any order.
std::string traceStage(std::string_view member) {
  return "Push \"Stage\"\nGetVariable\nPush \"" + std::string(member) + "\"\nGetMember\nTrace\n";
}

// The value is pasted in as it stands: a number goes bare, as in 10, while a string must bring its
// own quotes, as in "\"TL\"".
std::string setStage(std::string_view member, std::string_view value) {
  return "Push \"Stage\"\nGetVariable\nPush \"" + std::string(member) + "\", " + std::string(value) + "\nSetMember\n";
}

TEST(StageObjectTest, SizeIsTheMoviesAndSettingsAreKept) {
  // Declared before the player, so that it outlives the sink, which holds a reference to it.
  Lines traces;
  Player player;
  player.setTraceSink([&](std::string_view line) { traces.emplace_back(line); });
  swf::Movie made = movie({{actions(traceStage("width") + traceStage("height") + setStage("width", "10") +
                                    traceStage("width") + traceStage("scaleMode") + traceStage("align") +
                                    setStage("scaleMode", "\"noScale\"") + setStage("align", "\"TL\"") +
                                    traceStage("scaleMode") + traceStage("align") + traceStage("addListener") +
                                    "Push \"Stage\"\nGetVariable\nTypeOf\nTrace\n")}});
  // The frame is given in twips, 20 to a pixel: 6400 / 20 = 320 wide and 4800 / 20 = 240 high.
  made.header.frameSize = {0, 6400, 0, 4800};
  player.load(swf::writeMovie(made));
  // The second "320" is the width read after the script has tried to set it to 10.
  EXPECT_EQ(traces, (Lines{"320", "240", "320", "showAll", "", "noScale", "TL", "[type Function]", "object"}));
}

// l = {onResize: function () { trace("resized " + Stage.width + " " + Stage.height); }};
// Stage.addListener(l); then Stage.scaleMode = mode.
std::string listenWithScaleMode(std::string_view mode) {
  // CallMethod takes its operands from the top down: the method's name, the object, the argument
  // count, then the arguments. So l is pushed first, then 1, Stage and "addListener", and Pop
  // drops the call's result.
  return "Push \"l\", 0\nInitObject\nSetVariable\nPush \"l\"\nGetVariable\nPush \"onResize\"\nDefineFunction () {\n"
         "Push \"resized \", \"Stage\"\nGetVariable\nPush \"width\"\nGetMember\nAdd2\nPush \" \"\nAdd2\n"
         "Push \"Stage\"\nGetVariable\nPush \"height\"\nGetMember\nAdd2\nTrace\n}\nSetMember\n"
         "Push \"l\"\nGetVariable\nPush 1, \"Stage\"\nGetVariable\nPush \"addListener\"\nCallMethod\nPop\n" +
         setStage("scaleMode", "\"" + std::string(mode) + "\"") + traceStage("width") + "Stop\n";
}

// Only a movie played unscaled sees the host's view of the stage and hears of its changes.
TEST(StageObjectTest, AnUnscaledMovieSeesTheViewsSizeAndHearsOfEachChange) {
  struct Case {
    std::string scaleMode;
    Lines expected;
  };
  // The 550 is traced while the movie loads, before the first resizeView, so it is the same in
  // each mode.
  const Case cases[] = {
      {"noScale", {"550", "resized 800 500", "resized 640 500"}},
      {"showAll", {"550"}},
      {"exactFit", {"550"}},
  };
  for (const Case& c : cases) {
    Lines traces;
    Player player;
    player.setTraceSink([&](std::string_view line) { traces.emplace_back(line); });
    player.load(bytes({{actions(listenWithScaleMode(c.scaleMode))}}));
    player.resizeView(800, 500);
    // The same size again is no change: noScale expects two "resized" lines from these three
    // calls.
    player.resizeView(800, 500);
    player.resizeView(640, 500);
    EXPECT_EQ(traces, c.expected) << c.scaleMode;
  }
}

}  // namespace
}  // namespace quindra::engine
