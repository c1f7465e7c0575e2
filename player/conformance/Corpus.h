// The corpus on disk: each case a source file cases/<family>/<name>.case with its expected
// trace <name>.trace beside it and its movie built to <movies>/<family>/<name>.swf; and the
// list of cases known not to match yet, each with its reason.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quindra::conformance {

struct CorpusCase {
  std::string name;    // "family/name"
  std::string family;
  std::filesystem::path source;
  std::filesystem::path expected;
  std::filesystem::path movie;
};

// The files of the case "family/name".
CorpusCase corpusCase(const std::filesystem::path& casesDir, const std::filesystem::path& moviesDir,
                      std::string_view name);
// Every case under casesDir, sorted by name.
std::vector<CorpusCase> listCorpus(const std::filesystem::path& casesDir, const std::filesystem::path& moviesDir);

// Case name to reason. Lines "family/name  reason"; '#' begins a comment line. Throws
// std::runtime_error for a line without a reason or a case listed twice.
using KnownDifferences = std::map<std::string, std::string, std::less<>>;
KnownDifferences readKnownDifferences(std::string_view text);

enum class Verdict {
  Matches,          // prints what the expected trace says
  KnownDifference,  // differs, and is listed
  Differs,          // differs, and is not listed
  NowMatches,       // matches, but is still listed
  Refused,          // the movie was not loaded, or there is nothing to compare with
};

struct CaseOutcome {
  Verdict verdict = Verdict::Differs;
  std::string detail;  // the first difference, the load error, or the listed reason
};

// Plays the case's built movie for the frames its source asks and compares the trace.
CaseOutcome judgeCase(const CorpusCase& corpusCase, const KnownDifferences& known);

}  // namespace quindra::conformance
