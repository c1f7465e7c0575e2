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

FrameSchedule::Step FrameSchedule::onTimer(double elapsedMilliseconds) {
  Step step;
  if (elapsedMilliseconds - m_origin >= m_period * static_cast<double>(m_gridPointsPassed)) {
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
