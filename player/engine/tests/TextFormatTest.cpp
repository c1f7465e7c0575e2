// Formats over stretches of a text: what a range shares after formats are applied to others.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "player/engine/TextFormat.h"

namespace quindra::engine {
namespace {

// Holds a size and nothing else; members left empty are neither applied nor shared.
TextFormat sized(double points) {
  TextFormat format;
  format.size = points;
  return format;
}

TextFormat bolded() {
  TextFormat format;
  format.bold = true;
  return format;
}

// A format put over the units from begin up to, but not including, end.
struct Applied {
  std::size_t begin;
  std::size_t end;
  TextFormat format;
};

struct RangeCase {
  const char* what;
  std::vector<Applied> applied;  // over a text of 6 units, all of size 12 and not bold
  std::size_t begin;
  std::size_t end;
  // An empty value means that the range shares none, either because its units differ or because it
  // has no units.
  std::optional<double> size;
  std::optional<bool> bold;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RangeCase; without it a failing case would be printed as raw bytes.
void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.what; }

class FormatRunsTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FormatRunsTest, ARangeSharesWhatAllItsUnitsHold) {
  const RangeCase& c = GetParam();
  TextFormat start = sized(12);
  // Bold is set to false and not left empty, so that an empty result can only mean that units
  // differ or that there are none.
  start.bold = false;
  FormatRuns runs;
  runs.reset(6, start);
  for (const Applied& applied : c.applied) runs.apply(applied.begin, applied.end, applied.format);
  // A range without units gives no format at all. The empty format in its place lets such cases be
  // checked member by member like the others.
  const TextFormat shared = runs.shared(c.begin, c.end).value_or(TextFormat{});
  EXPECT_EQ(shared.size, c.size) << c.what;
  EXPECT_EQ(shared.bold, c.bold) << c.what;
  // Applying past the end, as with 4 to 99, must not make the text longer.
  EXPECT_EQ(runs.length(), 6u) << c.what;
}

// With units 2 and 3 bold, the range 1 to 3 holds unit 1, not bold, and unit 2, bold, so bold is
// empty while size stays 12. With bold over 0 to 3 and size 8 over 1 to 2, unit 1 holds both.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatRunsTest,
    ::testing::Values(RangeCase{"the whole text, untouched", {}, 0, 6, 12, false},
                      RangeCase{"inside a stretch made bold", {{2, 4, bolded()}}, 2, 4, 12, true},
                      RangeCase{"across its edge", {{2, 4, bolded()}}, 1, 3, 12, std::nullopt},
                      RangeCase{"just after it", {{2, 4, bolded()}}, 4, 6, 12, false},
                      RangeCase{"an empty range shares nothing", {{2, 4, bolded()}}, 3, 3, std::nullopt, std::nullopt},
                      RangeCase{"nor one past the end", {{5, 6, bolded()}}, 6, 12, std::nullopt, std::nullopt},
                      RangeCase{"one reaching past the end is cut there", {{5, 6, bolded()}}, 5, 12, 12, true},
                      RangeCase{"an applied end past the text stops at its end", {{4, 99, sized(20)}}, 4, 6, 20, false},
                      RangeCase{"two formats over one stretch keep both", {{0, 3, bolded()}, {1, 2, sized(8)}}, 1, 2, 8, true},
                      RangeCase{"a range that begins past its end applies nothing", {{4, 2, bolded()}}, 0, 6, 12, false}));

TEST(FormatRunsTest, AnEmptyTextHasNoFormat) {
  FormatRuns runs;
  runs.reset(0, sized(12));
  // There are no units to take the format, so the call leaves the runs empty.
  runs.apply(0, 4, bolded());
  EXPECT_FALSE(runs.shared(0, 4));
  EXPECT_FALSE(runs.first());
}

TEST(TextFormatTest, ApplyingSetsOnlyWhatTheOtherHolds) {
  TextFormat format = sized(12);
  format.font = "Arial";
  TextFormat over = bolded();
  over.font = "Verdana";
  // "over" holds bold and a font but no size, so 12 stays while "Arial" gives way to "Verdana".
  format.apply(over);
  EXPECT_EQ(format.size, 12);
  EXPECT_EQ(format.bold, true);
  EXPECT_EQ(format.font, "Verdana");
}

}  // namespace
}  // namespace quindra::engine
