/*
 * Tests playing and trace comparison end to end: most cases are written as source text, built,
 * encoded by the SWF writer and played by the real engine, so a failure may come from any of these
 * stages. The splitting and comparing functions are also tested directly on plain strings.
 */
#include "player/conformance/CaseRun.h"

#include <gtest/gtest.h>

#include "player/conformance/CaseSource.h"
#include "player/swf/Writer.h"

namespace quindra::conformance {
namespace {

CaseRun play(std::string_view source) {
  const Case built = readCase(source);
  return playCase(swf::writeMovie(built.movie), built.framesToPlay, built.input);
}

// The movie has two frames and loops, so five frames print "one" three times and "two" twice.
// Without @loop it would stop on frame 2.
TEST(CaseRunTest, PlaysTheFramesTheCaseAsksAndNoMore) {
  const CaseRun run = play(R"(
@swf 6
@loop
@frames 5
@frame
  Push "one"
  Trace
@frame
  Push "two"
  Trace
)");
  EXPECT_FALSE(run.refused);
  EXPECT_EQ(run.trace, (TraceLines{"one", "two", "one", "two", "one"}));
}

// The pad is 50 pixels square at 100,100, so it spans 100 to 150: the click at 120,120 hits it,
// while the hover and the click at 10,10 miss. "frame 2" comes first because the steps wait for
// the frames.
TEST(CaseRunTest, InputStepsComeAfterTheFrames) {
  const CaseRun run = play(R"(
@swf 6
@frames 2
@shape 1 50 50
@sprite 2
@place 1 1
@end
@place 2 1 name=pad x=100 y=100
@frame
  Push "pad"
  GetVariable
  Push "onRelease"
  DefineFunction () {
    Push "released"
    Trace
  }
  SetMember
  Push "frame 2"
  Trace
@hover 10 10
@click 120 120
@click 10 10
)");
  EXPECT_EQ(run.trace, (TraceLines{"frame 2", "released"}));
}

TEST(CaseRunTest, KeyStepsReachKeyListeners) {
  const CaseRun run = play(R"(
@swf 6
  Push "l", 0
  InitObject
  SetVariable
  Push "l"
  GetVariable
  Push "onKeyDown"
  DefineFunction () {
    Push 0, "Key"
    GetVariable
    Push "getCode"
    CallMethod
    Trace
  }
  SetMember
  Push "l"
  GetVariable
  Push 1, "Key"
  GetVariable
  Push "addListener"
  CallMethod
  Pop
@key 65 97 "a"
@key 13 13 "Enter"
)");
  EXPECT_EQ(run.trace, (TraceLines{"65", "13"}));
}

// The empty trace still makes a line of its own.
TEST(CaseRunTest, OneTraceOfSeveralLinesIsSeveralLines) {
  const CaseRun run = play("@swf 6\nPush \"a\\nb\"\nTrace\nPush \"\"\nTrace\n");
  EXPECT_EQ(run.trace, (TraceLines{"a", "b", ""}));
}

// The inner header 4302 is 0x0243 read low byte first; its low six bits give a length of 3, but
// only two bytes follow.
TEST(CaseRunTest, AMovieThePlayerRefusesSaysWhy) {
  // A sprite whose one tag claims more bytes than the sprite has left.
  const CaseRun run = play("@swf 6\n@tag 39 0200 0100 4302 0102\n");
  ASSERT_TRUE(run.refused);
  EXPECT_NE(run.refused->find("claims 3 bytes"), std::string::npos) << *run.refused;
}

struct Split {
  const char* text;
  TraceLines lines;
};

// GoogleTest calls this to show a parameter in its messages.
void PrintTo(const Split& split, std::ostream* out) { *out << '"' << split.text << '"'; }

class SplitTest : public ::testing::TestWithParam<Split> {};

TEST_P(SplitTest, BreaksLinesAsATraceLogDoes) { EXPECT_EQ(splitTraceLines(GetParam().text), GetParam().lines); }

INSTANTIATE_TEST_SUITE_P(Texts, SplitTest,
                         ::testing::Values(Split{"", {}}, Split{"a", {"a"}}, Split{"a\n", {"a"}},
                                           Split{"\n", {""}}, Split{"a\n\nb\n", {"a", "", "b"}},
                                           Split{"a\r\nb\rc", {"a", "b", "c"}}));

TEST(CaseRunTest, TheFirstDifferenceNamesItsLine) {
  EXPECT_EQ(firstDifference({"a", "b"}, {"a", "b"}), std::nullopt);
  EXPECT_EQ(firstDifference({"a", "b"}, {"a", "c"}), "line 2: expected \"b\", printed \"c\"");
  EXPECT_EQ(firstDifference({"a", "b"}, {"a"}), "line 2: expected \"b\", printed nothing more");
  EXPECT_EQ(firstDifference({"a"}, {"a", "x"}), "line 2: expected nothing more, printed \"x\"");
}

}  // namespace
}  // namespace quindra::conformance
