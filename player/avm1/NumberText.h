#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "player/avm1/VersionRules.h"

namespace quindra::avm1 {

// Numbers as SWF 7 scripts print them: up to 15 significant digits, integers without a
// fraction, exponent form ("1e+15", "1.5e-7") below 1e-5 and from 1e15 on, and the words
// NaN, Infinity and -Infinity.
std::string numberToString(double value);

// A string read as a number the way ToNumber reads it for the movie's version:
//   SWF 5 on: leading blanks, an optional sign, digits with an optional fraction (a lone "."
//             is 0) and an optional exponent whose digits may be missing ("1e" is 1), and
//             nothing after; anything else, the empty string and "Infinity" included, is NaN.
//   SWF 6 on: besides, "0x" hexadecimal (its sign after the prefix) and a leading 0 with
//             only octal digits as octal, both wrapped to 32 bits, neither after blanks.
//   SWF 4:    the longest leading decimal number after blanks, and 0 when there is none.
double stringToNumber(std::string_view text, VersionRules rules = {});

// The global parseInt and parseFloat: the longest leading number, NaN when there is none.
// A radix of 0 means "from the text": "0x" hexadecimal, a leading 0 octal, else decimal.
double parseIntPrefix(std::string_view text, int radix);
double parseFloatPrefix(std::string_view text);

// ToInt32 and ToUint32: NaN and infinities give 0, anything else is truncated towards zero
// and wrapped modulo 2^32, as the bit operations need.
std::int32_t doubleToInt32(double value);
std::uint32_t doubleToUint32(double value);

// Number.prototype.toString(radix) for radixes 2 to 36 other than 10: the integer part
// only, with a minus sign, as SWF 7 prints it.
std::string numberToRadixString(double value, int radix);

}  // namespace quindra::avm1
