// swfdump FILE.swf: prints a SWF movie as text. Exit code 0 for a good file; a message
// on stderr and exit code 1 for a file that cannot be read or is not a valid movie.
#include <iostream>
#include <vector>

#include "base/FileContents.h"
#include "player/swf/Reader.h"
#include "tools/swfdump/MovieDump.h"

namespace {
constexpr int kExitBadFile = 1;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: swfdump FILE.swf\n";
    return kExitBadFile;
  }
  const char* path = argv[1];
  try {
    std::cout << quindra::swfdump::dumpMovie(quindra::swf::readMovie(quindra::base::readFileBytes(path)));
  } catch (const quindra::base::FileError& error) {
    std::cerr << "swfdump: " << error.what() << "\n";
    return kExitBadFile;
  } catch (const quindra::swf::FormatError& error) {
    std::cerr << "swfdump: " << path << ": " << error.what() << "\n";
    return kExitBadFile;
  }
  return 0;
}
