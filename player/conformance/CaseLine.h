// One directive line of a case source split into its words: quoted strings (with \" \\ \n
// \t escapes) and numbers are operands, in order; key=value options (the value may be
// quoted) and bare words (flags) may stand anywhere among them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quindra::conformance {

class CaseLine {
public:
  // Throws CaseError for an unclosed string. The directive's own '@' is not a word.
  CaseLine(std::string_view text, std::size_t lineNumber);

  std::size_t lineNumber() const { return m_lineNumber; }
  const std::string& directive() const { return m_directive; }
  std::size_t positionalCount() const { return m_positional.size(); }
  const std::string& text(std::size_t index) const;
  long number(std::size_t index, long min, long max) const;
  std::optional<std::string> option(std::string_view key) const;
  long numberOption(std::string_view key, long fallback, long min, long max) const;
  bool flag(std::string_view key) const;
  // Throws CaseError naming the first option or flag that is not among those allowed.
  void allowOnly(std::initializer_list<std::string_view> keys) const;
  [[noreturn]] void fail(const std::string& message) const;

private:
  struct Option {
    std::string key;
    std::optional<std::string> value;  // none for a flag
  };
  const Option* find(std::string_view key) const;

  std::size_t m_lineNumber;
  std::string m_directive;
  std::vector<std::string> m_positional;
  std::vector<Option> m_options;
};

// Reads a whole number, failing the line when it is no number or out of range.
long parseNumber(const CaseLine& line, std::string_view text, long min, long max);

}  // namespace quindra::conformance
