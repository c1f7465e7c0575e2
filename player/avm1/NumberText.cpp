#include "player/avm1/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace quindra::avm1 {
namespace {

constexpr int kSignificantDigits = 15;
// Enough significant digits to tell any two doubles apart.
constexpr int kExactDigits = 17;
// Decimal exponents printed without an exponent: from 1e-5 up to, not including, 1e15.
constexpr int kMinFixedExponent = -5;
constexpr int kMaxFixedExponent = 15;
constexpr double kTwoTo32 = 4294967296.0;
// Whole numbers below this magnitude have at most 15 digits: they print as they are.
constexpr double kWholeNumberLimit = 1e15;
constexpr int kMinRadix = 2;
constexpr int kMaxRadix = 36;
constexpr int kOctalRadix = 8;
constexpr int kDecimalRadix = 10;
constexpr int kHexRadix = 16;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::string_view kInfinityWord = "Infinity";
constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";

std::string_view skipLeadingSpace(std::string_view text) {
  const auto first = text.find_first_not_of(kWhiteSpace);
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of c as a digit in any radix up to 36, or 99 when it is no digit.
int digitValue(char c) {
  constexpr int kNotADigit = 99;
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return kNotADigit;
}

bool startsWithHexPrefix(std::string_view text) {
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// Reads digits of the radix from the start of text; count says how many were read.
double accumulateDigits(std::string_view text, int radix, std::size_t& count) {
  double value = 0;
  count = 0;
  while (count < text.size() && digitValue(text[count]) < radix) {
    value = value * radix + digitValue(text[count]);
    ++count;
  }
  return value;
}

// Length of the longest prefix of text in the form digits [. digits] [e [sign] digits]
// with at least one mantissa digit; 0 when there is none.
std::size_t decimalPrefixLength(std::string_view text) {
  std::size_t i = 0;
  std::size_t mantissaDigits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t exponentStart = j;
    while (j < text.size() && isDigit(text[j])) ++j;
    if (j > exponentStart) i = j;
  }
  return i;
}

double readDecimal(std::string_view text) {
  double value = kNaN;
  // from_chars reads the whole validated prefix; out-of-range magnitudes come back as
  // result_out_of_range with value untouched, so fall back to strtod's saturation then.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    const std::string copy(text);
    value = std::strtod(copy.c_str(), nullptr);
  }
  return value;
}

// The blanks ToNumber skips before a number; vertical tab and form feed are not among them.
constexpr std::string_view kNumberBlanks = " \t\n\r";
constexpr std::uint64_t kLow32Bits = 0xFFFFFFFF;

std::string_view withoutNumberBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(kNumberBlanks);
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

// Takes a leading sign off text: -1 for "-", else 1.
double takeSign(std::string_view& text) {
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return 1;
  const double sign = text[0] == '-' ? -1 : 1;
  text.remove_prefix(1);
  return sign;
}

// The digits of the radix making up all of text, wrapped to a signed 32-bit value as the
// player reads hexadecimal and octal strings; nullopt when any character is no such digit.
std::optional<double> wrappedDigits(std::string_view text, int radix) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (digitValue(c) >= radix) return std::nullopt;
    value = (value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digitValue(c))) & kLow32Bits;
  }
  return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

std::optional<double> hexOrOctalToNumber(std::string_view text) {
  if (startsWithHexPrefix(text)) {
    std::string_view digits = text.substr(2);
    const double sign = takeSign(digits);
    const auto value = wrappedDigits(digits, kHexRadix);
    return value ? std::optional(sign * *value) : std::optional(kNaN);
  }
  std::string_view rest = text;
  const double sign = takeSign(rest);
  if (rest.size() < 2 || rest[0] != '0') return std::nullopt;
  const auto value = wrappedDigits(rest.substr(1), kOctalRadix);
  return value ? std::optional(sign * *value) : std::nullopt;
}

// SWF 5 on: the whole text after leading blanks must be one decimal number.
double strictDecimalToNumber(std::string_view text) {
  std::string_view rest = withoutNumberBlanks(text);
  const double sign = takeSign(rest);
  std::size_t i = 0;
  const auto digitsFrom = [&rest](std::size_t& at) {
    const std::size_t first = at;
    while (at < rest.size() && isDigit(rest[at])) ++at;
    return rest.substr(first, at - first);
  };
  const std::string_view integer = digitsFrom(i);
  std::string_view fraction;
  bool point = false;
  if (i < rest.size() && rest[i] == '.') {
    point = true;
    ++i;
    fraction = digitsFrom(i);
  }
  if (integer.empty() && !point) return kNaN;
  std::string normal(integer.empty() ? "0" : integer);
  if (!fraction.empty()) normal.append(".").append(fraction);
  if (i < rest.size() && (rest[i] == 'e' || rest[i] == 'E')) {
    ++i;
    std::string exponentSign;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) exponentSign = rest[i++];
    const std::string_view exponent = digitsFrom(i);
    if (!exponent.empty()) normal.append("e").append(exponentSign).append(exponent);
  }
  if (i != rest.size()) return kNaN;
  return sign * readDecimal(normal);
}

double swf4StringToNumber(std::string_view text) {
  std::string_view rest = withoutNumberBlanks(text);
  const double sign = takeSign(rest);
  const std::size_t length = decimalPrefixLength(rest);
  return length > 0 ? sign * readDecimal(rest.substr(0, length)) : 0;
}

}  // namespace

std::string numberToString(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";  // also -0
  if (std::abs(value) < kWholeNumberLimit && value == std::trunc(value)) {
    char digits[kSignificantDigits + 2];
    const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value));
    return std::string(digits, written.ptr);
  }

  // "%.14e" rounds to 15 significant digits and tells the exponent after rounding.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, value);
  if (std::isinf(std::strtod(buffer, nullptr))) {
    // Rounded up it would read back as infinity (Number.MAX_VALUE): the digits are cut
    // instead, from a longer form whose exponent cannot change.
    std::snprintf(buffer, sizeof buffer, "%.*e", kExactDigits - 1, value);
    const std::string_view longer(buffer);
    const auto cut = longer.find('.') + kSignificantDigits;
    std::memmove(buffer + cut, buffer + longer.find('e'), longer.size() - longer.find('e') + 1);
  }
  const std::string_view formatted(buffer);
  const bool negative = formatted.front() == '-';
  const auto ePos = formatted.find('e');
  std::string digits;
  for (char c : formatted.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0))) {
    if (isDigit(c)) digits += c;
  }
  const int exponent = std::atoi(buffer + ePos + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent < kMinFixedExponent || exponent >= kMaxFixedExponent) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += exponent < 0 ? "e-" : "e+";
    out += std::to_string(std::abs(exponent));
  } else if (exponent >= 0) {
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
      out += digits;
      out.append(integerDigits - digits.size(), '0');
    } else {
      out.append(digits, 0, integerDigits);
      out += '.';
      out.append(digits, integerDigits);
    }
  } else {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  }
  return out;
}

double stringToNumber(std::string_view text, VersionRules rules) {
  if (rules.hasSwf4Arithmetic()) return swf4StringToNumber(text);
  if (rules.readsHexAndOctal()) {
    if (const auto value = hexOrOctalToNumber(text)) return *value;
  }
  return strictDecimalToNumber(text);
}

double parseIntPrefix(std::string_view text, int radix) {
  if (radix == 0) {
    // "0x" counts only at the very start, with the sign after it; a leading 0 means octal
    // only when every digit after it is octal and no blank comes before it.
    if (startsWithHexPrefix(text)) {
      std::string_view digits = text.substr(2);
      const double sign = takeSign(digits);
      std::size_t count = 0;
      const double value = accumulateDigits(digits, kHexRadix, count);
      return count > 0 ? sign * value : kNaN;
    }
    std::string_view unsignedText = text;
    const double sign = takeSign(unsignedText);
    if (unsignedText.size() > 1 && unsignedText[0] == '0') {
      std::size_t count = 0;
      const double value = accumulateDigits(unsignedText, kOctalRadix, count);
      if (count == unsignedText.size()) return sign * value;
    }
    if (unsignedText.size() != text.size() && startsWithHexPrefix(unsignedText)) return kNaN;
    radix = kDecimalRadix;
  }
  std::string_view rest = skipLeadingSpace(text);
  const double sign = takeSign(rest);
  if (radix == kHexRadix && startsWithHexPrefix(rest)) rest.remove_prefix(2);
  if (radix < kMinRadix || radix > kMaxRadix) return kNaN;
  std::size_t count = 0;
  const double value = accumulateDigits(rest, radix, count);
  return count > 0 ? sign * value : kNaN;
}

double parseFloatPrefix(std::string_view text) {
  std::string_view rest = skipLeadingSpace(text);
  double sign = 1;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    sign = rest[0] == '-' ? -1 : 1;
    rest.remove_prefix(1);
  }
  if (rest.starts_with(kInfinityWord)) return sign * kInfinity;
  const std::size_t length = decimalPrefixLength(rest);
  return length > 0 ? sign * readDecimal(rest.substr(0, length)) : kNaN;
}

std::int32_t doubleToInt32(double value) {
  return static_cast<std::int32_t>(doubleToUint32(value));
}

std::uint32_t doubleToUint32(double value) {
  if (!std::isfinite(value)) return 0;
  double wrapped = std::fmod(std::trunc(value), kTwoTo32);
  if (wrapped < 0) wrapped += kTwoTo32;
  return static_cast<std::uint32_t>(wrapped);
}

std::string numberToRadixString(double value, int radix) {
  if (radix == kDecimalRadix || radix < kMinRadix || radix > kMaxRadix) return numberToString(value);
  if (std::isnan(value)) return "NaN";
  std::int64_t integer = doubleToInt32(value);
  const bool negative = integer < 0;
  if (negative) integer = -integer;
  std::string digits;
  do {
    const int digit = static_cast<int>(integer % radix);
    digits.insert(digits.begin(), static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10));
    integer /= radix;
  } while (integer > 0);
  return negative ? "-" + digits : digits;
}

}  // namespace quindra::avm1
