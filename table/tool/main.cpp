// quindra_table_tool: writes the table movie from its sources.
//
//   quindra_table_tool TABLE_FOLDER TITLE_FONT DISC_FONT OUTPUT
//
// TABLE_FOLDER holds data/ and scripts/; the fonts are Liberation Sans Bold and Liberation
// Sans Narrow Bold. On any fault it names the file (and line) at fault, leaves no file at
// OUTPUT and exits with 1.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "base/FileContents.h"
#include "player/swf/Writer.h"
#include "table/font/FontFace.h"
#include "table/movie/MovieSources.h"
#include "table/movie/TableMovie.h"

namespace {

constexpr int kArgumentCount = 5;

}  // namespace

int main(int argc, char** argv) {
  using namespace quindra::table;
  if (argc != kArgumentCount) {
    std::fprintf(stderr, "usage: %s TABLE_FOLDER TITLE_FONT DISC_FONT OUTPUT\n", argv[0]);
    return 2;
  }
  const std::filesystem::path output = argv[4];
  std::filesystem::path partial = output;
  partial += ".partial";
  try {
    const FontFace titleFont(argv[2]);
    const FontFace discFont(argv[3]);
    const TableMovieSources sources = loadTableMovieSources(argv[1], titleFont, discFont);
    const std::vector<std::uint8_t> file = quindra::swf::writeMovie(buildTableMovie(sources));
    // Written aside and then moved into place, so that the output is whole or absent.
    quindra::base::writeFile(partial, file);
    std::filesystem::rename(partial, output);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quindra_table_tool: %s\n", error.what());
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    std::filesystem::remove(output, ignored);
    return 1;
  }
  return 0;
}
