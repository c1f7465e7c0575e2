#include "table/source/SourceLines.h"

#include <charconv>
#include <cmath>

#include "table/source/SourceError.h"

namespace quindra::table {
namespace {

constexpr char kCommentMark = '#';
constexpr std::size_t kColourDigits = 6;
constexpr char kQuote = '"';

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isColourWord(std::string_view word) {
  if (word.size() != kColourDigits + 1 || word.front() != kCommentMark) {
    return false;
  }
  for (char c : word.substr(1)) {
    if (hexDigit(c) < 0) {
      return false;
    }
  }
  return true;
}

// A comment begins with a '#' that starts the line or stands alone; after a keyword, a word
// such as #RRGGBB is a value, so that a mistyped colour is reported, not ignored.
std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSpace(line[i])) {
      ++i;
    }
    if (i == line.size()) {
      break;
    }
    const std::size_t begin = i;
    if (line[i] == kQuote) {
      // A quoted word runs to the next quote, spaces and all; an unclosed one to the end
      // of the line, where quoted() reports it.
      const std::size_t close = line.find(kQuote, i + 1);
      i = close == std::string_view::npos ? line.size() : close + 1;
    }
    while (i < line.size() && !isSpace(line[i])) {
      ++i;
    }
    const std::string_view word = line.substr(begin, i - begin);
    if (word.front() == kCommentMark && (words.empty() || word.size() == 1)) {
      break;
    }
    words.push_back(word);
  }
  return words;
}

}  // namespace

SourceLines::SourceLines(std::string_view text, std::string sourceName)
    : m_sourceName(std::move(sourceName)) {
  int number = 0;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    ++number;
    std::vector<std::string_view> words = splitWords(text.substr(begin, end - begin));
    if (!words.empty()) {
      m_lines.push_back({number, std::move(words)});
    }
    begin = end + 1;
  }
}

void SourceLines::fail(int line, const std::string& message) const {
  throw SourceError(m_sourceName, line, message);
}

void SourceLines::expectArguments(const SourceLine& line, std::size_t count) const {
  const std::size_t given = line.words.size() - 1;
  if (given != count) {
    fail(line.number, "'" + std::string(line.words.front()) + "' takes " + std::to_string(count) +
                          " values, found " + std::to_string(given));
  }
}

double SourceLines::number(const SourceLine& line, std::size_t wordIndex, double limit) const {
  const std::string_view word = line.words.at(wordIndex);
  double value = 0;
  const char* first = word.data();
  const char* last = word.data() + word.size();
  if (first != last && *first == '+') {
    ++first;  // from_chars takes no plus sign
  }
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || !std::isfinite(value)) {
    fail(line.number, "'" + std::string(word) + "' is not a number");
  }
  if (std::fabs(value) > limit) {
    fail(line.number, "'" + std::string(word) + "' is beyond the limit of " +
                          std::to_string(static_cast<long long>(limit)));
  }
  return value;
}

swf::Rgb SourceLines::colour(const SourceLine& line, std::string_view word) const {
  if (!isColourWord(word)) {
    fail(line.number, "'" + std::string(word) + "' is not a colour of the form #RRGGBB");
  }
  const auto channel = [&](std::size_t k) {
    return static_cast<std::uint8_t>(hexDigit(word[k + 1]) * 16 + hexDigit(word[k + 2]));
  };
  return swf::Rgb{channel(0), channel(2), channel(4)};
}

std::string SourceLines::quoted(const SourceLine& line, std::size_t wordIndex) const {
  const std::string_view word = line.words.at(wordIndex);
  if (word.size() < 2 || word.front() != kQuote || word.back() != kQuote ||
      word.find(kQuote, 1) != word.size() - 1) {
    fail(line.number, "expected text in double quotes, found " + std::string(word));
  }
  return std::string(word.substr(1, word.size() - 2));
}

}  // namespace quindra::table
