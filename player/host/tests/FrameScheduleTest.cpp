// When ticks fall due at 20 frames per second (a 50 ms period), told by the clock readings
// at which the timer fires.
#include <gtest/gtest.h>

#include "player/host/FrameSchedule.h"

namespace quindra::host {
namespace {

struct Firing {
  double elapsed;
  bool tickDue;
  int wait;
};

TEST(FrameScheduleTest, TicksKeepToTheGridAndGiveUpWhenAFrameLate) {
  FrameSchedule schedule(20);
  const Firing firings[] = {
      {0, false, 50},    // the start is no tick
      {50, true, 50},    // on time
      {60, false, 40},   // early: wait for the grid point at 100
      {130, true, 20},   // 30 late: the next one is still due at 150
      {150, true, 50},
      {320, true, 50},   // more than a frame late: the grid starts again here
      {370, true, 50},
      {370.5, false, 50},
  };
  for (const Firing& f : firings) {
    const FrameSchedule::Step step = schedule.onTimer(f.elapsed);
    EXPECT_EQ(step.tickDue, f.tickDue) << "at " << f.elapsed;
    EXPECT_EQ(step.waitMilliseconds, f.wait) << "at " << f.elapsed;
  }
}

TEST(FrameScheduleTest, AResumedTimerCountsTheTicksLeftOutAndKeepsToTheGrid) {
  FrameSchedule schedule(20);
  const struct {
    double elapsed;
    bool resumed;       // else the timer fired
    bool tickDue;       // of a firing
    std::int64_t left;  // ticks left out, of a resumption
    int wait;
  } steps[] = {
      {0, false, false, 0, 50},
      {30, true, false, 0, 20},    // before the first grid point: nothing left out
      {120, true, false, 2, 30},   // the points at 50 and 100 passed; the next is at 150
      {150, false, true, 0, 50},   // on the old grid
      {150, true, false, 0, 50},   // the tick at 150 was given
      {200, true, false, 1, 50},   // on a grid point: it counts as passed
      {1234, true, false, 20, 16}, // many frames later the grid still holds: 250 to 1200
      {1250, false, true, 0, 50},
  };
  for (const auto& s : steps) {
    if (s.resumed) {
      const FrameSchedule::Resumption resumption = schedule.resume(s.elapsed);
      EXPECT_EQ(resumption.ticksLeftOut, s.left) << "resumed at " << s.elapsed;
      EXPECT_EQ(resumption.waitMilliseconds, s.wait) << "resumed at " << s.elapsed;
    } else {
      const FrameSchedule::Step step = schedule.onTimer(s.elapsed);
      EXPECT_EQ(step.tickDue, s.tickDue) << "at " << s.elapsed;
      EXPECT_EQ(step.waitMilliseconds, s.wait) << "at " << s.elapsed;
    }
  }
}

TEST(FrameScheduleTest, ResumingBeforeTheStartLeavesOutNoTick) {
  FrameSchedule schedule(12);
  const FrameSchedule::Resumption resumption = schedule.resume(0);
  EXPECT_EQ(resumption.ticksLeftOut, 0);
  EXPECT_EQ(resumption.waitMilliseconds, 84);
}

// At 30 frames a second, 2100 ms divided by the period comes out just under 63, though the
// 63rd grid point lies on 2100 as the firings judge it.
TEST(FrameScheduleTest, AResumptionOnAGridPointCountsItAsAFiringWould) {
  FrameSchedule schedule(30);
  schedule.onTimer(0);
  const FrameSchedule::Resumption resumption = schedule.resume(2100);
  EXPECT_EQ(resumption.ticksLeftOut, 63);
  EXPECT_EQ(resumption.waitMilliseconds, 34);
}

TEST(FrameScheduleTest, RatesOutsideWhatAPlayerTakesAreClamped) {
  EXPECT_EQ(FrameSchedule(0).onTimer(0).waitMilliseconds, 256000);  // a frame rate of 0 would never tick
  EXPECT_EQ(FrameSchedule(1000).onTimer(0).waitMilliseconds, 9);    // 120 frames per second at most
  EXPECT_EQ(FrameSchedule(12).onTimer(0).waitMilliseconds, 84);     // 83.3 ms, rounded up
}

}  // namespace
}  // namespace quindra::host
