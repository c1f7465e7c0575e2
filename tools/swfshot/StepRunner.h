// Runs steps against a player: pointer and key steps as pointer and key events, waits as
// whole frame ticks at the movie's frame rate (the time is counted, never waited for, so a
// run repeats exactly), and shots handed to the caller to draw and keep.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "player/engine/Player.h"
#include "tools/swfshot/Steps.h"

namespace quindra::swfshot {

class StepRunner {
public:
  using ShotSink = std::function<void(const std::string& name)>;

  StepRunner(engine::Player& player, ShotSink onShot);

  void run(std::span<const Step> steps);
  void run(const Step& step);

  // The movie time the waits have covered, and the ticks played for it.
  double elapsedMilliseconds() const { return m_elapsedMs; }
  std::uint64_t ticks() const { return m_ticks; }

private:
  void pointer(const PointerStep& step);
  void keys(const KeyStep& step);
  void wait(double milliseconds);

  engine::Player& m_player;
  ShotSink m_onShot;
  double m_elapsedMs = 0;
  std::uint64_t m_ticks = 0;
};

}  // namespace quindra::swfshot
