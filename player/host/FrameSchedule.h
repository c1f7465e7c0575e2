#pragma once

#include <cstdint>
#include <functional>

namespace quindra::host {

// Milliseconds of a steady clock from any fixed origin: what frames are timed by.
using FrameClock = std::function<double()>;

// The program's frame clock: std::chrono::steady_clock.
double SteadyClockMilliseconds();

// When frame ticks fall due. Ticks lie on a fixed grid of frame periods from the start, so a
// late timer does not make the movie drift; a tick more than a frame late is given up and the
// grid starts again from that moment, so a stalled program does not race to catch up.
class FrameSchedule {
public:
  struct Step {
    bool tickDue = false;
    int waitMilliseconds = 0;  // until the next call
  };

  explicit FrameSchedule(double framesPerSecond);

  // Called at the start (elapsed 0, which is no tick) and whenever the timer fires, with the
  // milliseconds since the start.
  Step onTimer(double elapsedMilliseconds);

  // The timer, left stopped after a call of onTimer, starts again at elapsed: the grid
  // points passed meanwhile are ticks left out, and the wait ends on the grid point where the
  // next tick would have fallen had the timer run on.
  struct Resumption {
    std::int64_t ticksLeftOut = 0;
    int waitMilliseconds = 0;
  };
  Resumption resume(double elapsedMilliseconds);

private:
  bool reached(std::int64_t gridPoint, double elapsedMilliseconds) const;
  int waitForNextGridPoint(double elapsedMilliseconds) const;

  double m_period;
  double m_origin = 0;
  std::int64_t m_gridPointsPassed = 0;  // the start included
};

}  // namespace quindra::host
