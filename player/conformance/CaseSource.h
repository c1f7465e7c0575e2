// A conformance case's source: a small text giving the SWF version, the display objects
// and the frames with their actions in the assembler's text form (README.md beside this
// file has the syntax). readCase turns it into a movie for the SWF writer.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "player/swf/Movie.h"

namespace quindra::conformance {

// What is wrong with a case's source and on which line (counted from 1).
class CaseError : public std::runtime_error {
public:
  CaseError(std::size_t line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), m_line(line) {}
  std::size_t line() const { return m_line; }

private:
  std::size_t m_line;
};

// What the pointer does once the frames have played, in stage pixels.
struct PointerStep {
  enum class Kind { Move, Click };
  Kind kind = Kind::Move;
  int x = 0;
  int y = 0;
  bool operator==(const PointerStep&) const = default;
};

struct Case {
  swf::Movie movie;
  // How many frames a run plays, the first included: the expected trace is what the movie
  // printed by then, and by the pointer steps that follow.
  std::size_t framesToPlay = 0;
  std::vector<PointerStep> pointer;
};

// Throws CaseError for an unknown directive, a bad operand, an unclosed sprite or actions
// the assembler refuses.
Case readCase(std::string_view source);

}  // namespace quindra::conformance
