#include "table/disc/DiscLettering.h"

#include <gtest/gtest.h>

#include "table/source/SourceError.h"

namespace quindra::table {
namespace {

TEST(DiscLetteringTest, ReadsTheMovieLettering) {
  const DiscLettering lettering = loadDiscLettering(QUINDRA_TABLE_DATA_DIR "/disc.lettering");
  EXPECT_EQ(lettering.centre, (Point{277.65, 313.91}));
  EXPECT_DOUBLE_EQ(lettering.startDegrees, -24);
  EXPECT_EQ(lettering.colour, (swf::Rgb{0xFF, 0xE6, 0x00}));
  EXPECT_EQ(lettering.facts, (std::vector<std::string>{"15x0=0", "4x2=8", "7x8=56", "9x8=72",
                                                       "6x6=36", "8x8=64", "2x2=4", "5x3=15",
                                                       "3x2=6"}));
  ASSERT_EQ(lettering.rings.size(), 5u);
  EXPECT_DOUBLE_EQ(lettering.rings.front().radius, 95);
  EXPECT_DOUBLE_EQ(lettering.rings.back().figureHeight, 5.3);
}

struct BrokenLettering {
  std::string text;
  int line;
  const char* message;
};

void PrintTo(const BrokenLettering& broken, std::ostream* out) { *out << broken.message; }

class DiscLetteringErrorTest : public testing::TestWithParam<BrokenLettering> {};

TEST_P(DiscLetteringErrorTest, NamesTheLine) {
  const BrokenLettering& broken = GetParam();
  try {
    parseDiscLettering(broken.text, "broken.lettering");
    FAIL() << "parsed: " << broken.text;
  } catch (const SourceError& error) {
    EXPECT_EQ(error.line(), broken.line) << error.what();
    EXPECT_NE(error.message().find(broken.message), std::string::npos) << error.what();
  }
}

// Every required setting, on lines 1 to 4.
const std::string kComplete = "centre 0 0\nstart 0\ncolour #FFFFFF\nfacts 1x1=1\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, DiscLetteringErrorTest,
    testing::Values(
        BrokenLettering{kComplete, 0, "no 'ring'"},
        BrokenLettering{"start 0\ncolour #FFFFFF\nfacts 1\nring 9 1\n", 0, "'centre' is missing"},
        BrokenLettering{kComplete + "ring 9 1\nstart 5\n", 6, "'start' given twice"},
        BrokenLettering{kComplete + "ring 9\n", 5, "takes 2 values"},
        BrokenLettering{kComplete + "ring -9 1\n", 5, "positive radius"},
        BrokenLettering{kComplete + "ring 9 9\n", 5, "lower than its radius"},
        BrokenLettering{kComplete + "colours #FFFFFF\n", 5, "unknown setting 'colours'"},
        BrokenLettering{"facts\n", 1, "at least one fact"},
        BrokenLettering{"facts 1x1=\xC3\xA9\n", 1, "plain ASCII"},
        BrokenLettering{"start 400\n", 1, "beyond the limit"},
        BrokenLettering{"colour red\n", 1, "#RRGGBB"}));

}  // namespace
}  // namespace quindra::table
