/*
 * Finds the cases on disk and judges each by playing its built movie. corpusCase derives all paths
 * from a "family/name" string, and listCorpus makes such strings from the source files it finds.
 * judgeCase takes the frame count and input steps from the source but the movie from the built
 * file, then looks up the outcome in the list read by readKnownDifferences.
 */
#include "player/conformance/Corpus.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "base/FileContents.h"
#include "player/conformance/CaseRun.h"
#include "player/conformance/CaseSource.h"

namespace quindra::conformance {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSourceExtension = ".case";
constexpr std::string_view kExpectedExtension = ".trace";
constexpr std::string_view kMovieExtension = ".swf";

// The result points into the argument's text, so it must not outlive it. Dropping \r lets files
// with \r\n line ends read the same.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

CorpusCase corpusCase(const fs::path& casesDir, const fs::path& moviesDir, std::string_view name) {
  CorpusCase found;
  found.name = name;
  const std::size_t slash = name.find('/');
  // A name without a slash serves as both family and stem: "x" gives x/x.case.
  found.family = name.substr(0, slash);
  const std::string stem(slash == std::string_view::npos ? name : name.substr(slash + 1));
  found.source = casesDir / found.family / (stem + std::string(kSourceExtension));
  found.expected = casesDir / found.family / (stem + std::string(kExpectedExtension));
  found.movie = moviesDir / found.family / (stem + std::string(kMovieExtension));
  return found;
}

std::vector<CorpusCase> listCorpus(const fs::path& casesDir, const fs::path& moviesDir) {
  std::vector<CorpusCase> cases;
  for (const auto& family : fs::directory_iterator(casesDir)) {
    if (!family.is_directory()) continue;
    for (const auto& entry : fs::directory_iterator(family.path())) {
      // The source alone makes a case; a missing trace shows up later, in judgeCase.
      if (entry.path().extension() != kSourceExtension) continue;
      cases.push_back(corpusCase(casesDir, moviesDir,
                                 family.path().filename().string() + "/" + entry.path().stem().string()));
    }
  }
  // directory_iterator gives entries in no particular order, so sorting keeps reports the same
  // from run to run.
  std::sort(cases.begin(), cases.end(), [](const CorpusCase& a, const CorpusCase& b) { return a.name < b.name; });
  return cases;
}

KnownDifferences readKnownDifferences(std::string_view text) {
  KnownDifferences known;
  std::istringstream lines{std::string(text)};
  std::string line;
  std::size_t number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const std::string_view content = trimmed(line);
    if (content.empty() || content.front() == '#') continue;
    // The name ends at the first blank and the rest is the reason: "a/b  wrong font" gives "a/b"
    // and "wrong font".
    const std::size_t gap = content.find_first_of(" \t");
    const std::string_view reason = gap == std::string_view::npos ? std::string_view{} : trimmed(content.substr(gap));
    if (reason.empty()) throw std::runtime_error("known differences, line " + std::to_string(number) + ": no reason given");
    const std::string name(content.substr(0, gap));
    // emplace leaves an existing entry alone and returns false, which is how a repeated name is
    // noticed.
    if (!known.emplace(name, reason).second) {
      throw std::runtime_error("known differences, line " + std::to_string(number) + ": " + name + " listed twice");
    }
  }
  return known;
}

CaseOutcome judgeCase(const CorpusCase& corpusCase, const KnownDifferences& known) {
  if (!fs::exists(corpusCase.expected)) return {Verdict::Refused, "no expected trace recorded"};
  const Case source = readCase(base::readFileText(corpusCase.source));
  const std::string bytes = base::readFileText(corpusCase.movie);
  const CaseRun run = playCase(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                               source.framesToPlay, source.input);
  // Comes before the known list is consulted, so a listed case whose movie will not load still
  // counts as refused.
  if (run.refused) return {Verdict::Refused, *run.refused};
  const auto difference = firstDifference(splitTraceLines(base::readFileText(corpusCase.expected)), run.trace);
  const auto listed = known.find(corpusCase.name);
  if (!difference) {
    if (listed != known.end()) return {Verdict::NowMatches, "matches now, but is listed as: " + listed->second};
    return {Verdict::Matches, {}};
  }
  if (listed != known.end()) return {Verdict::KnownDifference, listed->second + "; " + *difference};
  return {Verdict::Differs, *difference};
}

}  // namespace quindra::conformance
