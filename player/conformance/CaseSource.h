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

// What the pointer or the keyboard does once the frames have played: the pointer moves to
// a stage point (in pixels), or moves there and clicks; or a key is pressed and released.
struct InputStep {
  enum class Kind { Move, Click, Key };
  Kind kind = Kind::Move;
  int x = 0;
  int y = 0;
  int keyCode = 0;
  int keyAscii = 0;      // the character the key types, 0 for none
  std::string keyName;   // the key's name in the reference player's steps
  bool operator==(const InputStep&) const = default;
};

struct Case {
  swf::Movie movie;
  // How many frames a run plays, the first included: the expected trace is what the movie
  // printed by then, and by the input steps that follow.
  std::size_t framesToPlay = 0;
  std::vector<InputStep> input;
};

// Throws CaseError for an unknown directive, a bad operand, an unclosed sprite or actions
// the assembler refuses.
Case readCase(std::string_view source);

}  // namespace quindra::conformance
