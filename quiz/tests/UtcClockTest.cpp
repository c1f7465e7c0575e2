// The production clock against the C library's own reading of the UTC time of day, taken
// just before and just after it, and again under a time zone far from UTC.
#include "quiz/UtcClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace quindra::quiz {
namespace {

using std::chrono::milliseconds;
using namespace std::chrono_literals;

// Thirteen and a half hours east of UTC, in POSIX form so that no zone database is needed.
constexpr const char* kFarFromUtc = "QFZ-13:30";
// Readings are taken again while a whole second falls between them: a few attempts suffice.
constexpr int kAttempts = 5;

// The milliseconds since UTC midnight by clock_gettime and gmtime_r.
milliseconds libcUtcTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm utc{};
  gmtime_r(&now.tv_sec, &utc);
  return std::chrono::hours(utc.tm_hour) + std::chrono::minutes(utc.tm_min) + std::chrono::seconds(utc.tm_sec) +
         milliseconds(now.tv_nsec / 1'000'000);
}

// Sets TZ for its lifetime and restores what was there.
class TimeZone {
public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) m_old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (m_old) {
      setenv("TZ", m_old->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

private:
  std::optional<std::string> m_old;
};

// Whether the clock's reading lies between the library's readings around it. Within one
// second and off its start, a reading that drops the milliseconds falls before the first.
bool readsBetweenTheLibrarysReadings(std::string& failure) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const milliseconds before = libcUtcTimeOfDay();
    const milliseconds read = SystemUtcTimeOfDay().to_duration();
    const milliseconds after = libcUtcTimeOfDay();
    if (before / 1s != after / 1s || before % 1s == 0ms) continue;
    if (before <= read && read <= after) return true;
    failure = std::to_string(read.count()) + " ms read, not between " + std::to_string(before.count()) + " and " +
              std::to_string(after.count());
    return false;
  }
  failure = "no attempt could tell";
  return false;
}

TEST(UtcClockTest, ReadsTheUtcTimeOfDayToTheMillisecond) {
  std::string failure;
  EXPECT_TRUE(readsBetweenTheLibrarysReadings(failure)) << failure;
}

TEST(UtcClockTest, ReadsUtcUnderATimeZoneFarFromIt) {
  const TimeZone zone(kFarFromUtc);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  std::tm utc{};
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
  ASSERT_NE(local.tm_min, utc.tm_min) << "the time zone " << kFarFromUtc << " took no effect";
  std::string failure;
  EXPECT_TRUE(readsBetweenTheLibrarysReadings(failure)) << failure;
}

}  // namespace
}  // namespace quindra::quiz
