#pragma once

#include <cstdint>

namespace quindra::avm1 {

// The rules that differ with the SWF version a movie was made for. A script runs by the
// rules of its movie's version; the runtime holds one of these for the movie it plays.
struct VersionRules {
  static constexpr std::uint8_t kNewest = 7;

  std::uint8_t version = kNewest;

  // SWF 4 has no boolean type: true and false print as 1 and 0.
  bool hasBooleanText() const { return version >= 5; }
  // SWF 4 reads the longest leading number of a string and 0 when there is none, and a
  // division by zero gives the text #ERROR#.
  bool hasSwf4Arithmetic() const { return version < 5; }
  // From SWF 6 strings read as numbers take "0x" hexadecimal and leading-0 octal.
  bool readsHexAndOctal() const { return version >= 6; }
  // Before SWF 7 undefined converts to 0 and "", null to 0, and a string is true when it
  // reads as a number other than 0.
  bool hasSwf7Conversions() const { return version >= 7; }
  // Before SWF 7 variable and member names match without regard to case.
  bool hasCaseSensitiveNames() const { return version >= 7; }
  // From SWF 6 a function keeps the scope chain it was defined in; before, it runs on the
  // timeline of its caller with only the global object beyond.
  bool hasClosures() const { return version >= 6; }
  // _global exists from SWF 6.
  bool hasGlobalObjectName() const { return version >= 6; }
  // From SWF 6 an object's __resolve answers for the members it lacks.
  bool callsResolve() const { return version >= 6; }
};

}  // namespace quindra::avm1
