/*
 * Checks the hexadecimal writers against fixed texts: single values through a parameterised test
 * that varies width and letter case, and byte sequences through a plain one.
 */
#include "base/HexDigits.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

namespace quindra::base {
namespace {

// One call of hexDigits and the text it should give, which also serves as the case's printed form.
struct DigitsCase {
  std::uint64_t value;
  std::size_t minDigits;
  HexLetters letters;
  const char* expected;

  // GoogleTest would otherwise print the case's bytes, padding included.
  friend void PrintTo(const DigitsCase& c, std::ostream* out) { *out << c.expected; }
};

class HexDigitsTest : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(HexDigitsTest, WritesTheValuePaddedToTheWidthAsked) {
  const DigitsCase& c = GetParam();
  EXPECT_EQ(hexDigits(c.value, c.minDigits, c.letters), c.expected);
}

// Zero with a minimum width of 0 still gives "0", since the conversion itself writes one digit and
// the width only adds to it. The largest 64-bit value fills all 16 digits of the conversion
// buffer.
INSTANTIATE_TEST_SUITE_P(
    Values, HexDigitsTest,
    ::testing::Values(DigitsCase{0, 1, HexLetters::Upper, "0"}, DigitsCase{0, 0, HexLetters::Upper, "0"},
                      DigitsCase{0x2A, 4, HexLetters::Upper, "002A"}, DigitsCase{0x9C, 2, HexLetters::Lower, "9c"},
                      // A wider value keeps all its digits.
                      DigitsCase{0x1F600, 4, HexLetters::Upper, "1F600"},
                      DigitsCase{0xABCDEF, 2, HexLetters::Lower, "abcdef"},
                      DigitsCase{std::numeric_limits<std::uint64_t>::max(), 1, HexLetters::Upper,
                                 "FFFFFFFFFFFFFFFF"}));

TEST(HexBytesTest, WritesTwoDigitsForEveryByte) {
  const std::vector<std::uint8_t> bytes = {0x00, 0x0F, 0xA0, 0xFF};
  EXPECT_EQ(hexBytes(bytes), "000FA0FF");
  EXPECT_EQ(hexBytes(bytes, HexLetters::Lower), "000fa0ff");
  // An empty sequence gives empty text, not a "0" as the number zero does.
  EXPECT_EQ(hexBytes({}), "");
}

}  // namespace
}  // namespace quindra::base
