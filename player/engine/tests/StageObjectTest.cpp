// Stage as scripts see it: the movie's size, read-only, and the settings scripts may change.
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

std::string traceStage(std::string_view member) {
  return "Push \"Stage\"\nGetVariable\nPush \"" + std::string(member) + "\"\nGetMember\nTrace\n";
}

std::string setStage(std::string_view member, std::string_view value) {
  return "Push \"Stage\"\nGetVariable\nPush \"" + std::string(member) + "\", " + std::string(value) + "\nSetMember\n";
}

TEST(StageObjectTest, SizeIsTheMoviesAndSettingsAreKept) {
  Lines traces;
  Player player;
  player.setTraceSink([&](std::string_view line) { traces.emplace_back(line); });
  swf::Movie made = movie({{actions(traceStage("width") + traceStage("height") + setStage("width", "10") +
                                    traceStage("width") + traceStage("scaleMode") + traceStage("align") +
                                    setStage("scaleMode", "\"noScale\"") + setStage("align", "\"TL\"") +
                                    traceStage("scaleMode") + traceStage("align") + traceStage("addListener") +
                                    "Push \"Stage\"\nGetVariable\nTypeOf\nTrace\n")}});
  made.header.frameSize = {0, 6400, 0, 4800};
  player.load(swf::writeMovie(made));
  EXPECT_EQ(traces, (Lines{"320", "240", "320", "showAll", "", "noScale", "TL", "[type Function]", "object"}));
}

}  // namespace
}  // namespace quindra::engine
