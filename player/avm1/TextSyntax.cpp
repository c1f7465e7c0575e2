#include "player/avm1/TextSyntax.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <system_error>

#include "base/HexDigits.h"

namespace quindra::avm1::text {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

void appendHexEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  out += base::hexDigits(byte, base::kByteHexDigits);
}

// Length of the valid UTF-8 sequence that starts at `pos`, or 0.
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(bytes[pos]);
  std::size_t length = 0;
  unsigned char minSecond = 0x80;
  unsigned char maxSecond = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) minSecond = 0xA0;  // overlong
    if (lead == 0xED) maxSecond = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) minSecond = 0x90;  // overlong
    if (lead == 0xF4) maxSecond = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (pos + length > bytes.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[pos + i]);
    const unsigned char low = i == 1 ? minSecond : 0x80;
    const unsigned char high = i == 1 ? maxSecond : 0xBF;
    if (next < low || next > high) return 0;
  }
  return length;
}

template <typename T>
std::string formatShortest(T value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

template <typename Bits>
std::string formatBits(std::string_view prefix, Bits bits) {
  return std::string(prefix) + ":0x" + base::hexDigits(bits, sizeof(Bits) * base::kByteHexDigits);
}

}  // namespace

std::string registerText(unsigned number) { return std::string(kRegisterPrefix) + ":" + std::to_string(number); }

std::string quoteString(std::string_view bytes) {
  std::string out = "\"";
  for (std::size_t pos = 0; pos < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[pos]);
    if (byte >= 0x80) {
      const std::size_t length = utf8SequenceLength(bytes, pos);
      if (length == 0) {
        appendHexEscape(out, byte);
        ++pos;
      } else {
        out.append(bytes.substr(pos, length));
        pos += length;
      }
      continue;
    }
    switch (byte) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < kFirstPrintable || byte == kDelete) appendHexEscape(out, byte);
        else out += static_cast<char>(byte);
    }
    ++pos;
  }
  out += '"';
  return out;
}

std::string formatFloat(float value) {
  if (!std::isfinite(value)) return formatBits(kFloatBitsPrefix, std::bit_cast<std::uint32_t>(value));
  return formatShortest(value) + kFloatSuffix;
}

std::string formatDouble(double value) {
  if (!std::isfinite(value)) return formatBits(kDoubleBitsPrefix, std::bit_cast<std::uint64_t>(value));
  return formatShortest(value);
}

}  // namespace quindra::avm1::text
