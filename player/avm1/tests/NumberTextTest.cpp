/*
 * Pins down the conversions from doubles to text, from text to doubles and from doubles to 32-bit
 * integers, mostly with tables of inputs and expected results. Reading a string as a number
 * depends on the SWF version, so that table has a column for each set of rules. NaN in an expected
 * column means that the result must be NaN; it is tested with isnan, because NaN compares unequal
 * even to itself.
 */
#include "player/avm1/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quindra::avm1 {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The table brackets the points where the notation changes: 999999999999999 is still written out
// and 1e15 gets an exponent, 0.00001 is written out and 0.000001 gets one. Trailing zeros are
// dropped, so 0.1 + 0.2, which is 0.300000000000000 at 15 digits, prints as 0.3, and negative zero
// loses its sign.
TEST(NumberTextTest, NumbersPrintAsTheSwf7PlayerPrintsThem) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {7, "7"},
      {-42, "-42"},
      {225, "225"},
      {0.5, "0.5"},
      {-2.25, "-2.25"},
      {0.1 + 0.2, "0.3"},  // 15 significant digits hide the binary error
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012345, "123456789012345"},
      {999999999999999, "999999999999999"},
      {-999999999999999, "-999999999999999"},
      {4294967296, "4294967296"},
      {1e15, "1e+15"},
      {1.5e20, "1.5e+20"},
      {123456789012345678.0, "1.23456789012346e+17"},
      {9999999999999999.0, "1e+16"},  // rounding to 15 digits carries into the exponent
      {0.0001, "0.0001"},
      {0.00001, "0.00001"},
      {0.000001, "1e-6"},
      {1.5e-7, "1.5e-7"},
      {-3.25e-10, "-3.25e-10"},
      {std::numeric_limits<double>::max(), "1.79769313486231e+308"},  // rounded up it would overflow
      {-std::numeric_limits<double>::max(), "-1.79769313486231e+308"},
      {1.7976931348623e308, "1.7976931348623e+308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247e-324"},
      {kNaN, "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(numberToString(c.value), c.text) << c.text;
}

// SWF 4 takes whatever number the text starts with and falls back to 0, so "12abc" is 12 and "abc"
// is 0. SWF 5 gives NaN for both. SWF 6 is as strict but also knows hexadecimal and octal: "044"
// is 4 * 8 + 4 = 36 there and 44 in the older versions.
TEST(NumberTextTest, StringsReadAsNumbersByTheRulesOfEachVersion) {
  struct Case {
    const char* text;
    double swf4, swf5, swf6;  // NaN where the text is no number; SWF 7 reads as SWF 6
  };
  const Case cases[] = {
      {"0", 0, 0, 0},
      {"42", 42, 42, 42},
      {" \t\n\r42", 42, 42, 42},
      {"\v42", 0, kNaN, kNaN},  // vertical tab and form feed are no blanks
      {"42 ", 42, kNaN, kNaN},   // nothing may follow the number
      {"-7.5", -7.5, -7.5, -7.5},
      {"+3", 3, 3, 3},
      {".5", 0.5, 0.5, 0.5},
      {"5.", 5, 5, 5},
      {".", 0, 0, 0},
      {"1e3", 1000, 1000, 1000},
      {"2.5E-2", 0.025, 0.025, 0.025},
      {"1e", 1, 1, 1},  // an exponent without digits counts for nothing
      {"1e+", 1, 1, 1},
      {"1.5e+x", 1.5, kNaN, kNaN},
      {"1e400", kInf, kInf, kInf},
      {"0x1A", 0, kNaN, 26},
      {"0XfF", 0, kNaN, 255},
      {"0x-5", 0, kNaN, -5},
      {"0xFFFFFFFF", 0, kNaN, -1},  // hexadecimal wraps to 32 bits
      {"-0x10", 0, kNaN, kNaN},
      {" 0x10", 0, kNaN, kNaN},
      {"0x", 0, kNaN, kNaN},
      {"0xG", 0, kNaN, kNaN},
      {"044", 44, 44, 36},  // a leading zero with octal digits only is octal
      {"-012", -12, -12, -10},
      {" 012", 12, 12, 12},
      {"09", 9, 9, 9},  // ... but not when a digit is 8 or 9
      {"010.5", 10.5, 10.5, 10.5},
      {"Infinity", 0, kNaN, kNaN},
      {"", 0, kNaN, kNaN},
      {"   ", 0, kNaN, kNaN},
      {"+", 0, kNaN, kNaN},
      {"abc", 0, kNaN, kNaN},
      {"12abc", 12, kNaN, kNaN},
      {"1,5", 1, kNaN, kNaN},
      {"e5", 0, kNaN, kNaN},
      {"--1", 0, kNaN, kNaN},
  };
  const auto expectReads = [](const char* text, std::uint8_t version, double expected) {
    const double got = stringToNumber(text, VersionRules{version});
    if (std::isnan(expected)) {
      // The version is a one-byte integer, which a stream would print as a character; int{} makes
      // it print as a number.
      EXPECT_TRUE(std::isnan(got)) << "SWF " << int{version} << " \"" << text << "\" gave " << got;
    } else {
      EXPECT_EQ(got, expected) << "SWF " << int{version} << " \"" << text << '"';
    }
  };
  for (const Case& c : cases) {
    expectReads(c.text, 4, c.swf4);
    expectReads(c.text, 5, c.swf5);
    expectReads(c.text, 6, c.swf6);
    expectReads(c.text, 7, c.swf6);
  }
}

// With radix 0 the text picks the base: "0x1F" is hexadecimal, "010" is octal and gives 8, "019"
// stays decimal. An explicit radix wins over the leading zero, so "010" in base 10 is 10. Reading
// stops at the first character that is no digit of the base, which is why "-17.9" gives -17. Radix
// 1 and 37 lie just outside the accepted range and give NaN even for a valid digit.
TEST(NumberTextTest, ParseIntAndParseFloatReadTheLeadingNumber) {
  struct Case {
    const char* text;
    int radix;
    double value;  // NaN where there is no number
  };
  const Case cases[] = {
      {"42px", 0, 42},
      {"  -17.9", 0, -17},
      {"0x1F", 0, 31},
      {"0x-1F", 0, -31},  // the sign comes after the prefix
      {"-0x1F", 0, kNaN},
      {"  0x1F", 0, 0},  // after blanks "0x" is a 0 and a letter
      {"0x1G", 0, 1},
      {"010", 0, 8},
      {"-012", 0, -10},
      {" 012", 0, 12},  // no octal after blanks
      {"019", 0, 19},   // nor with a digit that is not octal
      {"08", 0, 8},
      {"010", 10, 10},
      {"ff", 16, 255},
      {"0xff", 16, 255},
      {"z", 36, 35},
      {"px", 0, kNaN},
      {"1", 1, kNaN},
      {"1", 37, kNaN},
  };
  for (const Case& c : cases) {
    const double got = parseIntPrefix(c.text, c.radix);
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(got)) << '"' << c.text << "\" radix " << c.radix << " gave " << got;
    } else {
      EXPECT_EQ(got, c.value) << '"' << c.text << "\" radix " << c.radix;
    }
  }
  // Text after the number is ignored, and an exponent without digits counts as such text, so "1e"
  // is 1.
  EXPECT_EQ(parseFloatPrefix("3.25abc"), 3.25);
  EXPECT_EQ(parseFloatPrefix(" -1e2x"), -100);
  EXPECT_EQ(parseFloatPrefix("1e"), 1);
  EXPECT_TRUE(std::isnan(parseFloatPrefix("abc")));
}

TEST(NumberTextTest, Int32WrapsModulo2To32) {
  struct Case {
    double value;
    std::int32_t int32;
    std::uint32_t uint32;
  };
  // The fraction is cut toward zero first, then the value is reduced modulo 2^32: -3.9 becomes -3,
  // which is 4294967296 - 3 = 4294967293 unsigned. From 2^31 on the signed result turns negative.
  // NaN and the infinities have no remainder and give 0.
  const Case cases[] = {
      {0, 0, 0},
      {3.9, 3, 3},
      {-3.9, -3, 4294967293u},
      {2147483648.0, -2147483648, 2147483648u},
      {4294967296.0, 0, 0},
      {4294967297.0, 1, 1},
      {-1, -1, 4294967295u},
      {1e20, 1661992960, 1661992960u},
      {kNaN, 0, 0},
      {kInf, 0, 0},
      {-kInf, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(doubleToInt32(c.value), c.int32) << c.value;
    EXPECT_EQ(doubleToUint32(c.value), c.uint32) << c.value;
  }
}

TEST(NumberTextTest, RadixStringsPrintTheIntegerPart) {
  EXPECT_EQ(numberToRadixString(255, 16), "ff");
  // Negative numbers print as a sign and the magnitude, not as two's complement digits.
  EXPECT_EQ(numberToRadixString(-255, 16), "-ff");
  EXPECT_EQ(numberToRadixString(5, 2), "101");
  EXPECT_EQ(numberToRadixString(0, 2), "0");
  // The magnitude, 2^31, does not fit a signed 32-bit integer, so negating the value in that type
  // would overflow.
  EXPECT_EQ(numberToRadixString(-2147483648.0, 2), "-10000000000000000000000000000000");
  // Base 10 keeps the fraction.
  EXPECT_EQ(numberToRadixString(12.5, 10), "12.5");
}

}  // namespace
}  // namespace quindra::avm1
