/*
 * Turns numbers and byte sequences into hexadecimal text; the byte version calls the number
 * version with a width of two for each byte.
 */
#include "base/HexDigits.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace quindra::base {
namespace {

constexpr int kHexBase = 16;
// 64 bits at 4 a digit make 16, so to_chars below cannot run out of room and its error code goes
// unread.
constexpr std::size_t kMostDigits = std::numeric_limits<std::uint64_t>::digits / 4;

}  // namespace

std::string hexDigits(std::uint64_t value, std::size_t minDigits, HexLetters letters) {
  char buffer[kMostDigits];
  // to_chars writes lower-case letters and no terminating zero, hence the end pointer and the
  // upper-casing step.
  char* end = std::to_chars(buffer, buffer + kMostDigits, value, kHexBase).ptr;
  std::string digits(buffer, end);
  if (letters == HexLetters::Upper) {
    std::transform(digits.begin(), digits.end(), digits.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  }
  if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return digits;
}

std::string hexBytes(std::span<const std::uint8_t> bytes, HexLetters letters) {
  std::string text;
  text.reserve(bytes.size() * kByteHexDigits);
  for (const std::uint8_t byte : bytes) text += hexDigits(byte, kByteHexDigits, letters);
  return text;
}

}  // namespace quindra::base
