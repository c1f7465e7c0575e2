#include "quiz/QuizRandom.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quindra::quiz {
namespace {

using namespace std::chrono_literals;

UtcClock FixedClock(std::chrono::milliseconds sinceMidnight) {
  return [sinceMidnight] { return UtcTimeOfDay(sinceMidnight); };
}

TEST(QuizRandomTest, SeedIsTheMillisecondsSinceUtcMidnight) {
  struct Case {
    std::chrono::milliseconds time;
    std::uint32_t state;
  };
  for (const Case& c : {Case{0ms, 0}, Case{12h + 34min + 56s + 789ms, 45'296'789},
                        Case{23h + 59min + 59s + 999ms, 86'399'999}, Case{1ms, 1}}) {
    QuizRandom random(FixedClock(c.time));
    random.SetState(0xDEADBEEF);
    random.SeedFromClock();
    EXPECT_EQ(random.State(), c.state) << c.time.count();
  }
}

TEST(QuizRandomTest, DrawAdvancesTheStateAndScalesItToTheBound) {
  // Expected values worked out by hand from state' = state * 134775813 + 1 (mod 2^32)
  // and draw = floor(bound * state' / 2^32).
  struct Case {
    std::uint32_t state;
    std::uint32_t bound;
    std::uint32_t nextState;
    std::uint32_t draw;
  };
  const Case cases[] = {
      {0, 4, 1, 0},
      {45'296'789, 16, 2'099'557'098, 7},
      {86'399'999, 16, 3'106'359'292, 11},
      {86'399'999, 11, 3'106'359'292, 7},
      {0xFFFF'FFFF, 16, 4'160'191'484, 15},
      {0xFFFF'FFFF, 1, 4'160'191'484, 0},
      {12'345, 1, 1'655'067'934, 0},
      {1, 0xFFFF'FFFF, 134'775'814, 134'775'813},
      {0xFFFF'FFFF, 0xFFFF'FFFF, 4'160'191'484, 4'160'191'483},
  };
  for (const Case& c : cases) {
    QuizRandom random(FixedClock(0ms));
    random.SetState(c.state);
    EXPECT_EQ(random.Draw(c.bound), c.draw) << c.state << " / " << c.bound;
    EXPECT_EQ(random.State(), c.nextState) << c.state;
  }
}

TEST(QuizRandomTest, EachSeedReadsTheClockAgainAndRepeatsTheDrawsOfItsReading) {
  std::chrono::milliseconds now = 1h;
  QuizRandom random([&now] { return UtcTimeOfDay(now); });
  random.SeedFromClock();
  const std::uint32_t first = random.Draw(16);
  now = 2h;
  random.SeedFromClock();
  EXPECT_EQ(random.State(), 7'200'000u);
  now = 1h;
  random.SeedFromClock();
  EXPECT_EQ(random.Draw(16), first);
}

}  // namespace
}  // namespace quindra::quiz
