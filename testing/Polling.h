// Waiting for something to become true on the real X server, where the program under test
// runs at its own pace: look again at short intervals until a deadline that allows for a busy
// machine. Nothing here waits a fixed time and hopes.
#pragma once

#include <chrono>
#include <thread>

namespace quindra::testing_support {

using namespace std::chrono_literals;

// Deadlines generous enough for a loaded two-core machine running several of these at once.
inline constexpr std::chrono::milliseconds kStartTimeout = 90s;
inline constexpr std::chrono::milliseconds kStepTimeout = 30s;
inline constexpr std::chrono::milliseconds kPollInterval = 50ms;

// Calls condition until it returns true or timeout has passed; returns its last answer.
template <typename Condition>
bool pollUntil(std::chrono::milliseconds timeout, Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace quindra::testing_support
