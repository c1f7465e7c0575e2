// What a host hands a runtime: the bounds on its scripts and the services they call out to.
// Apart from the runtime itself, so that a host's own header need not include it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace quindra::avm1 {

// Bounds that keep a run-away or hostile script from hanging or exhausting the player.
// Passing one ends that script with a ScriptAbort; the runtime stays usable.
struct RuntimeLimits {
  std::size_t maxCallDepth = 256;
  // per event (one frame script, one handler): its actions with the work inside them
  std::uint64_t maxActionsPerRun = 1'000'000;
  std::size_t maxStringLength = std::size_t{1} << 24;
  std::size_t maxObjects = 250'000;
  std::size_t maxStackSize = 65'536;  // values on one script's operand stack
  // per event: the strings and array elements it makes (see RunBudget)
  std::size_t maxBytesPerRun = std::size_t{1} << 26;
};

// Where trace() output goes; the host reads or shows it.
using TraceSink = std::function<void(std::string_view line)>;
// A source of numbers from 0 (included) to 1 (excluded), for Math.random and random().
using RandomSource = std::function<double()>;
// Milliseconds since the movie started, for getTimer().
using TimerSource = std::function<double()>;
// The wall clock and the local time zone, for Date: the time now in milliseconds since
// 1970-01-01 UTC, and how far local time is ahead of UTC (milliseconds, summer time
// included) at a given UTC time.
struct WallClock {
  std::function<double()> now;
  std::function<double(double utcMilliseconds)> localOffset;
};

}  // namespace quindra::avm1
