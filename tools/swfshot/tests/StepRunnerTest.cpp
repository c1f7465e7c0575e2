// Steps against a player: waits become whole frame ticks counted from the start of the
// run, pointer steps become the pointer events a user's hand makes, shots come in order.
#include "tools/swfshot/StepRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/swfshot/tests/SmallMovie.h"

namespace quindra::swfshot {
namespace {

using Lines = std::vector<std::string>;
using Action = PointerStep::Action;

constexpr canvas::Point kOnStage{150, 200};
constexpr canvas::Point kOffStage{600, 300};
constexpr double kHalfFrameMs = 1000.0 / 24;  // at the movie's 12 frames per second

class StepRunnerTest : public ::testing::Test {
protected:
  StepRunnerTest() {
    player.setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    player.load(testing::smallMovie());
    traces.clear();  // frame 1's own line
  }

  engine::Player player;
  Lines traces;
  std::vector<std::pair<std::string, std::uint64_t>> shots;  // name, ticks played before it
  StepRunner runner{player, [this](const std::string& name) { shots.emplace_back(name, runner.ticks()); }};
};

TEST_F(StepRunnerTest, WaitsPlayWholeFramesCountedFromTheStart) {
  const struct {
    const char* what;
    std::vector<Step> steps;
    std::uint64_t ticks;
  } cases[] = {
      {"no wait", {}, 0},
      {"a wait of zero", {WaitStep{0}}, 0},
      {"just short of a frame", {WaitStep{83}}, 0},
      {"just over a frame", {WaitStep{84}}, 1},
      {"two halves of a frame", {WaitStep{kHalfFrameMs}, WaitStep{kHalfFrameMs}}, 1},
      {"a second", {WaitStep{1000}}, 12},
      {"a second in halves, with pointer steps between",
       {WaitStep{500}, PointerStep{Action::Move, kOnStage}, WaitStep{500}},
       12},
  };
  for (const auto& c : cases) {
    engine::Player fresh;
    StepRunner run(fresh, {});
    fresh.load(testing::smallMovie());
    run.run(c.steps);
    EXPECT_EQ(run.ticks(), c.ticks) << c.what;
    EXPECT_EQ(fresh.currentFrame(), c.ticks % testing::kSmallMovieFrames) << c.what;
  }
}

TEST_F(StepRunnerTest, EachTickPlaysOneFrameOfTheMovie) {
  runner.run(std::vector<Step>{WaitStep{250}});
  EXPECT_EQ(traces, (Lines{"frame 2", "frame 3", "frame 4"}));
}

TEST_F(StepRunnerTest, PointerStepsActAsAHandWould) {
  const struct {
    const char* what;
    std::vector<Step> steps;
    Lines traces;
  } cases[] = {
      {"a move alone", {PointerStep{Action::Move, kOnStage}}, {}},
      {"a click", {PointerStep{Action::Click, kOnStage}}, {"press", "release"}},
      {"down and up in place", {PointerStep{Action::Down, kOnStage}, PointerStep{Action::Up, kOnStage}},
       {"press", "release"}},
      {"down, then up off the stage", {PointerStep{Action::Down, kOnStage}, PointerStep{Action::Up, kOffStage}},
       {"press"}},
      {"a click off the stage", {PointerStep{Action::Click, kOffStage}}, {}},
  };
  for (const auto& c : cases) {
    engine::Player fresh;
    Lines seen;
    fresh.setTraceSink([&](std::string_view line) { seen.emplace_back(line); });
    fresh.load(testing::smallMovie());
    seen.clear();
    StepRunner(fresh, {}).run(c.steps);
    EXPECT_EQ(seen, c.traces) << c.what;
  }
}

TEST_F(StepRunnerTest, KeyStepsPressAndReleaseEachKeyWhileTheMoviePlays) {
  runner.run(std::vector<Step>{KeyStep{{{13, 13}}, 0}});
  EXPECT_EQ(runner.ticks(), 0u);
  EXPECT_EQ(player.input().lastKey, (engine::KeyStroke{13, 13}));
  // Three keys held a frame each at 12 frames per second.
  runner.run(std::vector<Step>{KeyStep{{{65, 97}, {66, 98}, {67, 99}}, 1000.0 / 12}});
  EXPECT_EQ(runner.ticks(), 3u);
  EXPECT_EQ(player.input().lastKey, (engine::KeyStroke{67, 99}));
  EXPECT_TRUE(player.input().keysDown.empty());
}

TEST_F(StepRunnerTest, ShotsComeInOrderAfterTheStepsBeforeThem) {
  runner.run(std::vector<Step>{ShotStep{"first"}, WaitStep{250}, ShotStep{"second"}, WaitStep{250}, ShotStep{"third"}});
  EXPECT_EQ(shots, (std::vector<std::pair<std::string, std::uint64_t>>{{"first", 0}, {"second", 3}, {"third", 6}}));
}

}  // namespace
}  // namespace quindra::swfshot
