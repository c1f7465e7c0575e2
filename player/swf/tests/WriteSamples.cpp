// Writes the sample movie, plain and compressed, into a folder: the fuzz target's
// seed corpus is made from these files.
#include <iostream>

#include "base/FileContents.h"
#include "player/swf/Writer.h"
#include "player/swf/tests/SampleMovie.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: swf_write_samples FOLDER\n";
    return 1;
  }
  for (const bool compressed : {false, true}) {
    const auto bytes = quindra::swf::writeMovie(quindra::swf::testing::sampleMovie(compressed));
    const std::string path = std::string(argv[1]) + (compressed ? "/sample-cws.swf" : "/sample-fws.swf");
    try {
      quindra::base::writeFile(path, bytes);
    } catch (const quindra::base::FileError& error) {
      std::cerr << error.what() << "\n";
      return 1;
    }
  }
  return 0;
}
