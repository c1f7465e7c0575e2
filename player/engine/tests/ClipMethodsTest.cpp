// The methods of MovieClip.prototype as scripts call them: each name reaches its own
// method, and every one is a hidden function of the prototype.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "player/engine/Player.h"
#include "player/engine/tests/MovieBuilder.h"
#include "player/swf/Writer.h"

namespace quindra::engine {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

constexpr std::uint16_t kSprite = 1;

struct Call {
  std::string method;
  std::vector<std::string> args;  // Push operands, first to last
};

// kid.method(args...), its result traced.
std::string traceCall(const Call& call) {
  std::string text;
  for (auto it = call.args.rbegin(); it != call.args.rend(); ++it) text += "Push " + *it + "\n";
  text += "Push " + std::to_string(call.args.size()) + ", \"kid\"\nGetVariable\nPush \"" + call.method +
          "\"\nCallMethod\nTrace\n";
  return text;
}

const std::string kTraceKidFrame = "Push \"kid\"\nGetVariable\nPush \"_currentframe\"\nGetMember\nTrace\n";

class ClipMethodsTest : public ::testing::Test {
protected:
  ClipMethodsTest() {
    player.setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
  }

  // A kid of four frames, the third labelled "three", playing from its first; the calls
  // on it, then its frame at once and after one tick.
  Lines run(const std::vector<Call>& calls) {
    std::string script;
    for (const Call& call : calls) script += traceCall(call);
    swf::DefineSprite kid = sprite(kSprite, {{}, {}, {swf::FrameLabel{"three"}}, {}});
    player.load(bytes({{kid, place(3, kSprite, 0, 0, "kid"), actions(script + kTraceKidFrame)},
                       {actions(kTraceKidFrame + "Stop")}}));
    player.tick();
    return traces;
  }

  Player player;
  Lines traces;
};

TEST_F(ClipMethodsTest, EachMethodActsOnTheClipItIsCalledOn) {
  struct Case {
    std::vector<Call> calls;
    Lines expected;  // each call's result, then the kid's frame now and after one tick
  };
  const Case cases[] = {
      {{{"play", {}}}, {"undefined", "1", "2"}},
      {{{"stop", {}}}, {"undefined", "1", "1"}},
      {{{"nextFrame", {}}}, {"undefined", "2", "2"}},
      {{{"gotoAndStop", {"3"}}, {"prevFrame", {}}}, {"undefined", "undefined", "2", "2"}},
      {{{"gotoAndPlay", {"3"}}}, {"undefined", "3", "4"}},
      {{{"gotoAndStop", {"3"}}}, {"undefined", "3", "3"}},
      {{{"gotoAndStop", {"\"three\""}}}, {"undefined", "3", "3"}},
      {{{"stop", {}}, {"play", {}}}, {"undefined", "undefined", "1", "2"}},
      {{{"getDepth", {}}}, {"-16381", "1", "2"}},  // the file's depth 3, below the depths scripts use
      {{{"getNextHighestDepth", {}}}, {"0", "1", "2"}},
      {{{"getInstanceAtDepth", {"-16381"}}}, {"undefined", "1", "2"}},  // the kid holds nothing
  };
  for (const Case& c : cases) {
    traces.clear();
    EXPECT_EQ(run(c.calls), c.expected) << c.calls.front().method;
  }
}

TEST_F(ClipMethodsTest, EveryMethodIsAHiddenFunctionOfThePrototype) {
  std::string script;
  for (std::string_view name : {"play", "stop", "nextFrame", "prevFrame", "gotoAndPlay", "gotoAndStop",
                                "duplicateMovieClip", "removeMovieClip", "getDepth", "getNextHighestDepth",
                                "getInstanceAtDepth"}) {
    const std::string method = "Push \"MovieClip\"\nGetVariable\nPush \"prototype\"\nGetMember\nPush \"" +
                               std::string(name) + "\"\n";
    script += method + "GetMember\nTypeOf\nTrace\n";
    script += "Push \"" + std::string(name) + "\", 1, \"MovieClip\"\nGetVariable\nPush \"prototype\"\nGetMember\n"
              "Push \"propertyIsEnumerable\"\nCallMethod\nTrace\n";
  }
  script += "Push \"MovieClip\"\nGetVariable\nPush \"prototype\"\nGetMember\nPush \"kid\"\nGetVariable\n"
            "Push \"__proto__\"\nGetMember\nStrictEquals\nTrace\n";
  player.load(bytes({{sprite(kSprite, {{}}), place(1, kSprite, 0, 0, "kid"), actions(script)}}));
  Lines expected;
  for (int i = 0; i < 11; ++i) expected.insert(expected.end(), {"function", "false"});
  expected.push_back("true");
  EXPECT_EQ(traces, expected);
}

// The depth methods are SWF 7's: an older movie's calls give undefined.
TEST_F(ClipMethodsTest, DepthMethodsFindChildrenFromSwf7On) {
  const std::string script = "Push -16381, 1, \"_root\"\nGetVariable\nPush \"getInstanceAtDepth\"\nCallMethod\n"
                             "Trace\n"
                             "Push 0, \"_root\"\nGetVariable\nPush \"getNextHighestDepth\"\nCallMethod\nTrace\n";
  for (const auto& [version, expected] : {std::pair<std::uint8_t, Lines>{7, {"_level0.kid", "0"}},
                                          std::pair<std::uint8_t, Lines>{6, {"undefined", "undefined"}}}) {
    traces.clear();
    swf::Movie made = movie({{sprite(kSprite, {{}}), place(3, kSprite, 0, 0, "kid"), actions(script)}});
    made.header.version = version;
    player.load(swf::writeMovie(made));
    EXPECT_EQ(traces, expected) << "SWF " << int{version};
  }
}

// the_<name> = on.createEmptyMovieClip(name, depth): the variable is named apart from the
// clip, which it would hide from a look-up of the name.
std::string makeEmpty(std::string_view on, std::string_view name, std::string_view depth) {
  return "Push \"the_" + std::string(name) + "\", " + std::string(depth) + ", \"" + std::string(name) + "\", 2, \"" +
         std::string(on) + "\"\nGetVariable\nPush \"createEmptyMovieClip\"\nCallMethod\nSetVariable\n";
}

// trace(<the member of the variable named>), or of its typeof.
std::string traceOf(std::string_view variable, std::string_view member, bool typeOf = false) {
  return "Push \"" + std::string(variable) + "\"\nGetVariable\nPush \"" + std::string(member) + "\"\nGetMember\n" +
         (typeOf ? "TypeOf\n" : "") + "Trace\n";
}

TEST_F(ClipMethodsTest, CreateEmptyMovieClipMakesANamedClipOfOneFrame) {
  player.load(bytes({{actions(makeEmpty("_root", "holder", "5") + "Push \"the_holder\"\nGetVariable\nTypeOf\nTrace\n" +
                              traceOf("the_holder", "_totalframes") + traceOf("the_holder", "_target") +
                              makeEmpty("holder", "inner", "1") + traceOf("the_inner", "_target") +
                              makeEmpty("_root", "again", "5") + traceOf("_root", "holder", true) +
                              traceOf("_root", "again", true) + makeEmpty("_root", "far", "2000000") +
                              "Push \"the_far\"\nGetVariable\nTrace\n")}}));
  EXPECT_EQ(traces, (Lines{"movieclip", "1", "/holder", "/holder/inner", "undefined", "movieclip", "undefined"}));
}

// a.swapDepths(<argument>) for clips a (the file's depth 1) and b (its depth 2).
TEST_F(ClipMethodsTest, SwapDepthsTakesADepthOrAClipOfTheSameParent) {
  struct Case {
    std::string argument;  // assembly pushing it
    Lines expected;        // the depths of a and b after
  };
  const Case cases[] = {
      {"Push \"b\"\nGetVariable", {"-16382", "-16383"}},
      {"Push 100", {"100", "-16382"}},
      {"Push -16382", {"-16382", "-16383"}},
      {"Push \"_root\"\nGetVariable", {"-16383", "-16382"}},
      {"Push \"deep\"", {"-16383", "-16382"}},
      {"Push 2000000", {"-16383", "-16382"}},
  };
  for (const Case& c : cases) {
    traces.clear();
    const std::string swap = c.argument + "\nPush 1, \"a\"\nGetVariable\nPush \"swapDepths\"\nCallMethod\nPop\n";
    player.load(bytes({{sprite(kSprite, {{}}), place(1, kSprite, 0, 0, "a"), place(2, kSprite, 0, 0, "b"),
                        actions(swap + "Push 0, \"a\"\nGetVariable\nPush \"getDepth\"\nCallMethod\nTrace\n" +
                                "Push 0, \"b\"\nGetVariable\nPush \"getDepth\"\nCallMethod\nTrace\n")}}));
    EXPECT_EQ(traces, c.expected) << c.argument;
  }
}

}  // namespace
}  // namespace quindra::engine
