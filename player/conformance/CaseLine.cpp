/*
 * Splits a directive line into its name, operands and options, then hands them out with checks.
 * The constructor does all the splitting, so the accessors only look up stored words, and numbers
 * are converted when asked for. Every error goes through fail, which throws a CaseError carrying
 * the line number. Unknown options are reported only if the caller runs allowOnly.
 */
#include "player/conformance/CaseLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "player/conformance/CaseSource.h"

namespace quindra::conformance {

namespace {

// isspace is undefined for negative values other than EOF, which a plain char can hold, hence the
// cast.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

char unescaped(char c) {
  switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    default: return c;
  }
}

}  // namespace

CaseLine::CaseLine(std::string_view text, std::size_t lineNumber) : m_lineNumber(lineNumber) {
  // When there is no '@', find returns npos and adding 1 wraps to 0, so the text is read from its
  // start.
  std::size_t at = text.find('@') + 1;
  bool first = true;
  while (at < text.size()) {
    if (isBlank(text[at])) {
      ++at;
      continue;
    }
    // A semicolon ends the line only where a word would begin; inside a word, as in a;b, it is an
    // ordinary character.
    if (text[at] == ';') break;
    std::string word;
    std::optional<std::size_t> equals;
    bool quoted = false;
    // Quoted and bare parts may join in one word: key="a b" is a single word, as blanks inside
    // quotes do not end it.
    while (at < text.size() && !isBlank(text[at])) {
      if (text[at] == '"') {
        quoted = true;
        ++at;
        while (at < text.size() && text[at] != '"') {
          if (text[at] == '\\' && at + 1 < text.size()) ++at, word += unescaped(text[at]);
          else word += text[at];
          ++at;
        }
        if (at == text.size()) fail("string not closed");
        ++at;
        continue;
      }
      // Only the first '=' ahead of any quote splits the word: k=a=b has the key k and the value
      // a=b, while "a=b" in quotes stays an operand.
      if (text[at] == '=' && !equals && !quoted) equals = word.size();
      word += text[at++];
    }
    // The first word is the directive whatever its form. After that '=' is tested before the
    // leading character, so -x=1 is an option, -5 an operand and a bare loop a flag.
    if (first) {
      m_directive = word;
      first = false;
    } else if (equals) {
      m_options.push_back({word.substr(0, *equals), word.substr(*equals + 1)});
    } else if (quoted || std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-') {
      m_positional.push_back(word);
    } else {
      m_options.push_back({word, std::nullopt});
    }
  }
  if (m_directive.empty()) fail("a directive's name is missing after @");
}

const std::string& CaseLine::text(std::size_t index) const {
  // The index counts from 0 but the message counts operands: asking for index 1 when it is absent
  // reports that 2 are needed.
  if (index >= m_positional.size()) fail("@" + m_directive + " needs " + std::to_string(index + 1) + " operands");
  return m_positional[index];
}

long CaseLine::number(std::size_t index, long min, long max) const { return parseNumber(*this, text(index), min, max); }

const CaseLine::Option* CaseLine::find(std::string_view key) const {
  // If a key is repeated, the first one wins.
  const auto it = std::find_if(m_options.begin(), m_options.end(), [&](const Option& o) { return o.key == key; });
  return it == m_options.end() ? nullptr : &*it;
}

std::optional<std::string> CaseLine::option(std::string_view key) const {
  const Option* found = find(key);
  if (!found) return std::nullopt;
  // A bare key is an error here, but key= passes with an empty value.
  if (!found->value) fail("option " + std::string(key) + " needs a value");
  return found->value;
}

long CaseLine::numberOption(std::string_view key, long fallback, long min, long max) const {
  const auto value = option(key);
  // The fallback is returned as it is, without a range check.
  return value ? parseNumber(*this, *value, min, max) : fallback;
}

bool CaseLine::flag(std::string_view key) const {
  const Option* found = find(key);
  // A flag written as key=value fails the line instead of counting as set.
  if (found && found->value) fail("flag " + std::string(key) + " takes no value");
  return found != nullptr;
}

void CaseLine::allowOnly(std::initializer_list<std::string_view> keys) const {
  for (const auto& option : m_options) {
    if (std::find(keys.begin(), keys.end(), option.key) == keys.end()) {
      fail("@" + m_directive + " has no option " + option.key);
    }
  }
}

void CaseLine::fail(const std::string& message) const { throw CaseError(m_lineNumber, message); }

long parseNumber(const CaseLine& line, std::string_view text, long min, long max) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the end is compared too: 12x is
  // refused. A number too large for long gets this message as well, not the range one.
  if (error != std::errc{} || end != text.data() + text.size()) line.fail("not a whole number: " + std::string(text));
  if (value < min || value > max) {
    line.fail(std::string(text) + " is outside " + std::to_string(min) + " to " + std::to_string(max));
  }
  return value;
}

}  // namespace quindra::conformance
