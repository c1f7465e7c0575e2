// A field's text in lines: where it breaks, and what it measures.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "player/engine/TextLayout.h"

namespace quindra::engine {
namespace {

constexpr double kSize = 240;  // 12 points, in twips

std::vector<std::string> linesOf(const TextLayout& layout) {
  std::vector<std::string> lines;
  for (const TextLine& line : layout.lines) lines.push_back(line.text);
  return lines;
}

struct BreakCase {
  const char* text;
  // In twips; empty means that only the breaks in the text itself end a line.
  std::optional<double> wrapWidth;
  std::vector<std::string> lines;
};

void PrintTo(const BreakCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class TextLayoutTest : public ::testing::TestWithParam<BreakCase> {};

// A carriage return followed by a line feed is one break, and a break at the end opens one more,
// empty line. A space at a wrap stays on the line it ends, and a word wider than the whole width
// is left in one piece.
TEST_P(TextLayoutTest, BreaksWhereTheTextOrTheWidthSays) {
  const BreakCase& c = GetParam();
  // At 700, "uno " takes about 410 and "due" would reach 760, so it wraps; at 900 it fits, and
  // "tre" wraps instead.
  EXPECT_EQ(linesOf(layOutText(c.text, kSize, 0, c.wrapWidth)), c.lines) << c.text;
}

// A word of three letters is about 350 twips wide at this size, a space about 60.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutTest,
    ::testing::Values(BreakCase{"", std::nullopt, {""}}, BreakCase{"a\rb\nc\r\nd", std::nullopt, {"a", "b", "c", "d"}},
                      BreakCase{"a\r", std::nullopt, {"a", ""}}, BreakCase{"\n\n", std::nullopt, {"", "", ""}},
                      BreakCase{"uno due tre", std::nullopt, {"uno due tre"}},
                      BreakCase{"uno due tre", 700.0, {"uno ", "due ", "tre"}},
                      BreakCase{"uno due tre", 900.0, {"uno due ", "tre"}},
                      BreakCase{"unoduetre", 100.0, {"unoduetre"}},
                      BreakCase{"uno due\rtre", 5000.0, {"uno due", "tre"}}));

TEST(TextLayoutMeasureTest, ItsWidthIsItsWidestLineAndItsHeightItsLinesLessTheLastLeading) {
  // The third argument is the leading, 40 twips here, which is counted in lineHeight.
  const TextLayout one = layOutText("ab", kSize, 40, std::nullopt);
  const TextLayout two = layOutText("ab\rabcd", kSize, 40, std::nullopt);
  EXPECT_GT(one.lineHeight, kSize);
  EXPECT_DOUBLE_EQ(two.width(), textLineWidth("abcd", kSize));
  EXPECT_DOUBLE_EQ(one.height(), one.lineHeight - 40);
  // Two lines have one gap between them, so the leading under the last line is taken off again.
  EXPECT_DOUBLE_EQ(two.height(), 2 * two.lineHeight - 40);
  // An empty text still has one line, but it measures no height.
  EXPECT_DOUBLE_EQ(layOutText("", kSize, 40, std::nullopt).height(), 0);
  EXPECT_DOUBLE_EQ(textLineWidth("abcd", 2 * kSize), 2 * textLineWidth("abcd", kSize));
}

}  // namespace
}  // namespace quindra::engine
