// conformance-report CASES MOVIES KNOWN [--print family/name]: plays every case and says,
// family by family, how many print exactly the expected trace, then lists the others with
// their first difference. --print writes one case's trace as our player prints it, to
// compare by hand. The report exits 0 whatever the cases print (the per-case tests are what
// fail), 1 when the corpus cannot be read.
#include <iostream>
#include <map>
#include <string_view>

#include "base/FileContents.h"
#include "player/conformance/CaseRun.h"
#include "player/conformance/CaseSource.h"
#include "player/conformance/Corpus.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

using namespace quindra::conformance;

struct Tally {
  int matching = 0;
  int total = 0;
};

int printCase(const std::vector<CorpusCase>& cases, std::string_view name) {
  for (const auto& found : cases) {
    if (found.name != name) continue;
    const std::string bytes = quindra::base::readFileText(found.movie);
    const Case source = readCase(quindra::base::readFileText(found.source));
    const CaseRun run = playCase(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                                 source.framesToPlay, source.input);
    if (run.refused) {
      std::cout << "refused: " << *run.refused << "\n";
      return kExitFailed;
    }
    for (const auto& line : run.trace) std::cout << line << "\n";
    return 0;
  }
  std::cerr << "no case " << name << "\n";
  return kExitFailed;
}

const char* verdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Matches: return "matches";
    case Verdict::KnownDifference: return "known";
    case Verdict::Differs: return "DIFFERS";
    case Verdict::NowMatches: return "NOW MATCHES";
    case Verdict::Refused: return "REFUSED";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 6 && std::string_view(argv[4]) == "--print")) {
    std::cerr << "usage: conformance-report CASES MOVIES KNOWN [--print family/name]\n";
    return kExitUsage;
  }
  try {
    const auto cases = listCorpus(argv[1], argv[2]);
    if (argc == 6) return printCase(cases, argv[5]);
    const KnownDifferences known = readKnownDifferences(quindra::base::readFileText(argv[3]));
    std::map<std::string, Tally> families;
    Tally all;
    std::vector<std::string> others;
    for (const auto& found : cases) {
      const CaseOutcome outcome = judgeCase(found, known);
      const bool matches = outcome.verdict == Verdict::Matches || outcome.verdict == Verdict::NowMatches;
      Tally& family = families[found.family];
      family.total++, all.total++;
      if (matches) family.matching++, all.matching++;
      if (outcome.verdict != Verdict::Matches) {
        others.push_back(std::string(verdictName(outcome.verdict)) + "  " + found.name + ": " + outcome.detail);
      }
    }
    for (const auto& [name, tally] : families) {
      std::cout << name << ": " << tally.matching << " of " << tally.total << " match\n";
    }
    std::cout << "all: " << all.matching << " of " << all.total << " match\n";
    for (const auto& line : others) std::cout << line << "\n";
  } catch (const std::exception& error) {
    std::cerr << "conformance-report: " << error.what() << "\n";
    return kExitFailed;
  }
  return 0;
}
