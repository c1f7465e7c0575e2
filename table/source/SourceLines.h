// Splits a line-oriented source text into numbered lines of whitespace-separated words
// (a double-quoted word may hold spaces); a '#' at the start of a line, or standing alone,
// starts a comment to the end of the line. Reads numbers, colours and quoted text out of
// the words, with errors that name the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "player/swf/Movie.h"

namespace quindra::table {

struct SourceLine {
  int number = 0;  // 1-based
  std::vector<std::string_view> words;
};

class SourceLines {
public:
  // The text must outlive this object: the words point into it.
  SourceLines(std::string_view text, std::string sourceName);

  const std::vector<SourceLine>& lines() const { return m_lines; }
  const std::string& sourceName() const { return m_sourceName; }

  // Throws SourceError for `line` with `message`.
  [[noreturn]] void fail(int line, const std::string& message) const;

  // Throws unless `line` has exactly `count` words after its keyword.
  void expectArguments(const SourceLine& line, std::size_t count) const;

  // A finite decimal number within +-limit.
  double number(const SourceLine& line, std::size_t wordIndex, double limit) const;
  // Text written in double quotes, which may hold spaces (but no quote).
  std::string quoted(const SourceLine& line, std::size_t wordIndex) const;
  // A colour written #RRGGBB.
  swf::Rgb colour(const SourceLine& line, std::string_view word) const;

private:
  std::string m_sourceName;
  std::vector<SourceLine> m_lines;
};

}  // namespace quindra::table
