// Playing a conformance case's movie with our engine, ticked directly, and judging its
// trace against the expected one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "player/conformance/CaseSource.h"

namespace quindra::conformance {

using TraceLines = std::vector<std::string>;

struct CaseRun {
  TraceLines trace;                    // one line per line printed; a trace of "a\nb" is two
  std::optional<std::string> refused;  // why the player would not load the movie
};

// Loads the movie (its first frame) and ticks it until framesToPlay frames have been shown,
// then goes through the input steps.
CaseRun playCase(std::span<const std::uint8_t> movie, std::size_t framesToPlay,
                 const std::vector<InputStep>& input = {});

// Splits printed text into lines as a trace log holds them: at \n, \r\n or a lone \r; a
// final line break ends the last line rather than starting an empty one.
TraceLines splitTraceLines(std::string_view text);

// Where two traces first part, for a report: "line 3: expected \"x\", printed \"y\"", or
// nothing when they are the same.
std::optional<std::string> firstDifference(const TraceLines& expected, const TraceLines& printed);

}  // namespace quindra::conformance
