#include "player/host/FrameSchedule.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quindra::host {

namespace {

// Frame rates a movie may ask for, per second; the SWF header allows 0 to almost 256.
constexpr double kSlowestFrameRate = 1.0 / 256;
constexpr double kFastestFrameRate = 120;
constexpr double kMillisecondsPerSecond = 1000;

}  // namespace

double SteadyClockMilliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

FrameSchedule::FrameSchedule(double framesPerSecond)
    : m_period(kMillisecondsPerSecond / std::clamp(framesPerSecond, kSlowestFrameRate, kFastestFrameRate)) {}

bool FrameSchedule::reached(std::int64_t gridPoint, double elapsedMilliseconds) const {
  return elapsedMilliseconds - m_origin >= m_period * static_cast<double>(gridPoint);
}

int FrameSchedule::waitForNextGridPoint(double elapsedMilliseconds) const {
  const double wait = m_origin + m_period * static_cast<double>(m_gridPointsPassed) - elapsedMilliseconds;
  return static_cast<int>(std::ceil(std::max(wait, 0.0)));
}

FrameSchedule::Resumption FrameSchedule::resume(double elapsedMilliseconds) {
  Resumption resumption;
  if (reached(m_gridPointsPassed, elapsedMilliseconds)) {
    auto last = static_cast<std::int64_t>(std::floor((elapsedMilliseconds - m_origin) / m_period));
    // The division may round across a grid point that onTimer's test would not.
    while (last > m_gridPointsPassed && !reached(last, elapsedMilliseconds)) --last;
    while (reached(last + 1, elapsedMilliseconds)) ++last;
    const std::int64_t firstTick = std::max<std::int64_t>(m_gridPointsPassed, 1);  // the start is no tick
    resumption.ticksLeftOut = std::max<std::int64_t>(last + 1 - firstTick, 0);
    m_gridPointsPassed = last + 1;
  }
  resumption.waitMilliseconds = waitForNextGridPoint(elapsedMilliseconds);
  return resumption;
}

FrameSchedule::Step FrameSchedule::onTimer(double elapsedMilliseconds) {
  Step step;
  if (reached(m_gridPointsPassed, elapsedMilliseconds)) {
    step.tickDue = m_gridPointsPassed > 0;
    ++m_gridPointsPassed;
  }
  double wait = m_origin + m_period * static_cast<double>(m_gridPointsPassed) - elapsedMilliseconds;
  if (wait < -m_period) {
    m_origin = elapsedMilliseconds;
    m_gridPointsPassed = 1;
    wait = m_period;
  }
  step.waitMilliseconds = static_cast<int>(std::ceil(std::max(wait, 0.0)));
  return step;
}

}  // namespace quindra::host
