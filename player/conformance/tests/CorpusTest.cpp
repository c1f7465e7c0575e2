/*
 * Checks the reading of the known differences list and the verdicts of judgeCase. The fixture
 * writes one case and its compiled movie into parallel folders; each test then adds or replaces
 * the trace or the movie and judges again, so the order of writes and judgements within a test
 * matters.
 */
#include "player/conformance/Corpus.h"

#include <gtest/gtest.h>

#include "player/conformance/CaseSource.h"
#include "player/swf/Writer.h"
#include "testing/TemporaryFolder.h"

namespace quindra::conformance {
namespace {

namespace fs = std::filesystem;

TEST(KnownDifferencesListTest, ReadsNamesAndReasons) {
  // Comments, blank lines and the blanks around an entry are dropped. The first run of spaces or
  // tabs ends the name, while spaces inside the reason stay.
  const KnownDifferences known = readKnownDifferences("# comment\n\nstrings/slice  negative ends\t\n  a/b\tx y\n");
  EXPECT_EQ(known, (KnownDifferences{{"strings/slice", "negative ends"}, {"a/b", "x y"}}));
}

TEST(KnownDifferencesListTest, RefusesLinesWithoutReasonAndRepeats) {
  EXPECT_THROW(readKnownDifferences("strings/slice\n"), std::runtime_error);
  EXPECT_THROW(readKnownDifferences("a/b one\na/b two\n"), std::runtime_error);
}

// A corpus of one case in a temporary folder, judged against traces written here.
class JudgeTest : public ::testing::Test {
protected:
  // A folder of each test's own: CTest runs the tests of this file side by side.
  JudgeTest() {
    write("cases/plain/two.case", "@swf 6\nPush \"one\"\nTrace\nPush \"two\"\nTrace\n");
    const auto bytes = swf::writeMovie(readCase("@swf 6\nPush \"one\"\nTrace\nPush \"two\"\nTrace\n").movie);
    write("movies/plain/two.swf", std::string(bytes.begin(), bytes.end()));
  }
  void write(const std::string& path, const std::string& text) { m_root.write(path, text); }
  CaseOutcome judge(const KnownDifferences& known = {}) {
    // The folders are listed anew on each call, after whatever files the test has just written.
    const auto cases = listCorpus(m_root / "cases", m_root / "movies");
    EXPECT_EQ(cases.size(), 1u);
    return judgeCase(cases.at(0), known);
  }

  testing_support::TemporaryFolder m_root{"quindra-conformance"};
};

TEST_F(JudgeTest, SortsEachCaseByItsTraceAndTheList) {
  write("cases/plain/two.trace", "one\ntwo\n");
  EXPECT_EQ(judge().verdict, Verdict::Matches);
  EXPECT_EQ(judge({{"plain/two", "reason"}}).verdict, Verdict::NowMatches);
  write("cases/plain/two.trace", "one\nthree\n");
  EXPECT_EQ(judge().verdict, Verdict::Differs);
  // The listed reason comes first in the detail, then the first line that differs, counted from 1.
  const CaseOutcome known = judge({{"plain/two", "reason"}});
  EXPECT_EQ(known.verdict, Verdict::KnownDifference);
  EXPECT_EQ(known.detail, "reason; line 2: expected \"three\", printed \"two\"");
}

TEST_F(JudgeTest, ACaseWithoutTraceOrWithARefusedMovieIsRefused) {
  // The fixture writes no trace, so this first call has none to compare with. Being on the list
  // does not excuse a refusal.
  EXPECT_EQ(judge({{"plain/two", "reason"}}).verdict, Verdict::Refused);
  write("cases/plain/two.trace", "one\ntwo\n");
  // The trace is now in place, so the movie, cut down to three bytes, is what gets refused.
  write("movies/plain/two.swf", "FWS");
  EXPECT_EQ(judge({{"plain/two", "reason"}}).verdict, Verdict::Refused);
}

}  // namespace
}  // namespace quindra::conformance
