#include "tools/swfshot/StepRunner.h"

#include <cmath>
#include <utility>

namespace quindra::swfshot {

namespace {

constexpr double kMillisecondsPerSecond = 1000;
// Waits that add up to a whole frame count as one, despite rounding in their sum.
constexpr double kFrameSlack = 1e-9;

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Clang before 17 does not deduce aggregate template arguments on its own.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

StepRunner::StepRunner(engine::Player& player, ShotSink onShot) : m_player(player), m_onShot(std::move(onShot)) {}

void StepRunner::run(std::span<const Step> steps) {
  for (const Step& step : steps) run(step);
}

void StepRunner::run(const Step& step) {
  std::visit(Overloaded{
                 [this](const PointerStep& pointer) { this->pointer(pointer); },
                 [this](const WaitStep& wait) { this->wait(wait.milliseconds); },
                 [this](const ShotStep& shot) { m_onShot(shot.name); },
                 [this](const KeyStep& keys) { this->keys(keys); },
             },
             step);
}

void StepRunner::pointer(const PointerStep& step) {
  using Action = PointerStep::Action;
  m_player.mouseMove(step.at);
  if (step.action == Action::Down || step.action == Action::Click) m_player.mouseDown(step.at);
  if (step.action == Action::Up || step.action == Action::Click) m_player.mouseUp(step.at);
}

// The movie plays on while a key is held, as it does under a hand.
void StepRunner::keys(const KeyStep& step) {
  for (const engine::KeyStroke& key : step.keys) {
    m_player.keyDown(key);
    if (step.holdMilliseconds > 0) wait(step.holdMilliseconds);
    m_player.keyUp(key);
  }
}

// The frames due are counted from the start of the run, so that short waits add up: two
// waits of half a frame each play one frame.
void StepRunner::wait(double milliseconds) {
  m_elapsedMs += milliseconds;
  const double due = std::floor(m_elapsedMs * m_player.frameRate() / kMillisecondsPerSecond + kFrameSlack);
  while (static_cast<double>(m_ticks) < due) {
    m_player.tick();
    ++m_ticks;
  }
}

}  // namespace quindra::swfshot
