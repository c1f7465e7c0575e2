// case-to-swf SOURCE.case OUT.swf: builds a conformance case's movie with our assembler and
// SWF writer. case-to-swf --frames SOURCE.case: prints how many frames a run of it plays;
// --input SOURCE.case: its input steps in the reference player's step language, one a line.
// Exit code 1 with a message naming the file and line when the source is bad.
#include <iostream>
#include <string_view>

#include "base/FileContents.h"
#include "player/conformance/CaseSource.h"
#include "player/conformance/Corpus.h"
#include "player/swf/Writer.h"

namespace {
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: case-to-swf SOURCE.case OUT.swf | case-to-swf --frames|--input SOURCE.case\n";
    return kExitUsage;
  }
  try {
    using quindra::conformance::InputStep;
    if (std::string_view(argv[1]) == "--frames") {
      std::cout << quindra::conformance::readCase(quindra::base::readFileText(argv[2])).framesToPlay << "\n";
      return 0;
    }
    if (std::string_view(argv[1]) == "--input") {
      for (const InputStep& step : quindra::conformance::readCase(quindra::base::readFileText(argv[2])).input) {
        if (step.kind == InputStep::Kind::Key) {
          std::cout << "{\"key\":\"" << step.keyName << "\"}\n";
        } else {
          std::cout << "{\"" << (step.kind == InputStep::Kind::Click ? "click" : "move") << "\":[" << step.x << ","
                    << step.y << "]}\n";
        }
      }
      return 0;
    }
    const auto movie = quindra::swf::writeMovie(quindra::conformance::readCase(quindra::base::readFileText(argv[1])).movie);
    quindra::base::writeFile(argv[2], movie);
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << "\n";
    return kExitFailed;
  }
  return 0;
}
