// Every case of the corpus played with our engine and compared line for line with its
// recorded trace. A listed difference is reported as skipped; a listed case that matches,
// an unlisted difference, and a refused movie fail.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/FileContents.h"
#include "player/conformance/Corpus.h"

namespace quindra::conformance {
namespace {

const std::vector<std::string>& caseNames() {
  static const std::vector<std::string> names{
#include "CorpusCaseNames.inc"
  };
  return names;
}

const KnownDifferences& known() {
  static const KnownDifferences list = readKnownDifferences(base::readFileText(QUINDRA_CONFORMANCE_KNOWN));
  return list;
}

class CorpusCaseTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusCaseTest, PrintsTheRecordedTrace) {
  const CaseOutcome outcome =
      judgeCase(corpusCase(QUINDRA_CONFORMANCE_CASES, QUINDRA_CONFORMANCE_MOVIES, GetParam()), known());
  switch (outcome.verdict) {
    case Verdict::Matches: break;
    case Verdict::KnownDifference: GTEST_SKIP() << outcome.detail; break;
    case Verdict::NowMatches: FAIL() << outcome.detail << "; take it off the list of known differences"; break;
    case Verdict::Differs: FAIL() << outcome.detail; break;
    case Verdict::Refused: FAIL() << "refused: " << outcome.detail; break;
  }
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusCaseTest, ::testing::ValuesIn(caseNames()), testName);

TEST(KnownDifferencesTest, ListOnlyCasesThatExist) {
  for (const auto& [name, reason] : known()) {
    EXPECT_NE(std::find(caseNames().begin(), caseNames().end(), name), caseNames().end())
        << name << " is listed but is no case";
  }
}

}  // namespace
}  // namespace quindra::conformance
