#include "player/avm1/UrlEncoding.h"

#include <algorithm>

#include "player/avm1/Utf16.h"

namespace quindra::avm1 {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr int kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0xF;
constexpr int kHexRadix = 16;
constexpr int kDecimalDigits = 10;
constexpr std::size_t kEscapeLength = 3;  // %XX

bool isAlphanumeric(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + kDecimalDigits;
  if (c >= 'A' && c <= 'F') return c - 'A' + kDecimalDigits;
  return -1;
}

}  // namespace

std::string escapeText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (isAlphanumeric(c)) {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHexDigits[byte >> kNibbleBits];
      out += kHexDigits[byte & kNibbleMask];
    }
  }
  return out;
}

std::string unescapeText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + kEscapeLength > text.size()) break;  // an escape cut off by the end is dropped
    if (text[i] == '%') {
      const int high = hexDigit(text[i + 1]);
      const int low = hexDigit(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * kHexRadix + low);
        i += kEscapeLength - 1;
        continue;
      }
    }
    out += text[i];
  }
  return toUtf8(toUtf16(out));
}

std::vector<std::pair<std::string, std::string>> decodeForm(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto amp = text.find('&', start);
    const auto end = amp == std::string_view::npos ? text.size() : amp;
    std::string pair(text.substr(start, end - start));
    std::replace(pair.begin(), pair.end(), '+', ' ');
    if (!pair.empty()) {
      const auto equals = pair.find('=');
      if (equals == std::string::npos) {
        pairs.emplace_back(unescapeText(pair), std::string());
      } else {
        pairs.emplace_back(unescapeText(std::string_view(pair).substr(0, equals)),
                           unescapeText(std::string_view(pair).substr(equals + 1)));
      }
    }
    start = end + 1;
  }
  return pairs;
}

}  // namespace quindra::avm1
