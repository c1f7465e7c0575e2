#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "player/avm1/Conversions.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/builtins/DateCalendar.h"

namespace quindra::avm1 {
namespace {

using namespace calendar;

TEST(DateCalendarTest, SplitsAndMakesDatesAcrossLeapYearsAndTheEpoch) {
  struct Case {
    double year, month, date, hours, minutes, seconds, ms;
    double weekDay;
    double time;
  };
  const Case cases[] = {
      {1970, 0, 1, 0, 0, 0, 0, 4, 0},
      {1969, 11, 31, 23, 59, 59, 999, 3, -1},
      {2000, 0, 1, 0, 0, 0, 0, 6, 946684800000},
      {2000, 1, 29, 12, 0, 0, 0, 2, 951825600000},      // 2000 is a leap year
      {1900, 2, 1, 0, 0, 0, 0, 4, -2203891200000},      // 1900 is not
      {2004, 1, 29, 13, 45, 30, 250, 0, 1078062330250},
      {1600, 1, 29, 0, 0, 0, 0, 2, -11670998400000},
  };
  for (const Case& c : cases) {
    const double made = makeDate(makeDay(c.year, c.month, c.date), makeTime(c.hours, c.minutes, c.seconds, c.ms));
    EXPECT_EQ(made, c.time) << c.year << "-" << c.month << "-" << c.date;
    const Fields f = split(c.time);
    EXPECT_EQ((std::vector<double>{f.year, f.month, f.date, f.hours, f.minutes, f.seconds, f.milliseconds, f.weekDay}),
              (std::vector<double>{c.year, c.month, c.date, c.hours, c.minutes, c.seconds, c.ms, c.weekDay}))
        << c.time;
  }
}

TEST(DateCalendarTest, FieldsOutOfRangeCarryAndNonFiniteOnesInvalidate) {
  EXPECT_EQ(makeDay(2003, 12, 1), makeDay(2004, 0, 1));
  EXPECT_EQ(makeDay(2004, -1, 1), makeDay(2003, 11, 1));
  EXPECT_EQ(makeDay(2004, 1, 30), makeDay(2004, 2, 1));
  EXPECT_EQ(makeDay(2004, 2, 0), makeDay(2004, 1, 29));
  EXPECT_TRUE(std::isnan(makeDay(NAN, 0, 1)));
  EXPECT_TRUE(std::isnan(makeTime(0, INFINITY, 0, 0)));
  EXPECT_TRUE(std::isnan(makeDay(1e300, 0, 1)));
  EXPECT_TRUE(std::isnan(timeClip(8.64e15 + 1)));
  EXPECT_EQ(timeClip(8.64e15), 8.64e15);
  EXPECT_EQ(timeClip(1.7), 1);
}

// A zone one hour ahead of UTC, two in "summer": from April to September of any year.
double testZoneOffset(double utc) {
  const double month = split(utc).month;
  return (month >= 3 && month <= 8 ? 2 : 1) * kMsPerHour;
}

class DateBuiltinTest : public ::testing::Test {
protected:
  DateBuiltinTest() { runtime.setWallClock({[this] { return now; }, testZoneOffset}); }

  Value date(std::initializer_list<Value> args) {
    const std::vector<Value> list(args);
    return Value::object(runtime.construct(runtime.getMember(Value::object(runtime.global()), "Date"), list));
  }
  std::string call(const Value& base, std::string_view method, std::initializer_list<Value> args = {}) {
    const std::vector<Value> list(args);
    return toString(runtime, runtime.callMethod(base, method, list));
  }
  static Value num(double n) { return Value::number(n); }

  double now = 1078062330250;  // 2004-02-29 13:45:30.250 UTC
  Runtime runtime;
};

TEST_F(DateBuiltinTest, GettersReadLocalTimeOrUtc) {
  const Value d = date({});
  struct Case {
    const char* method;
    const char* result;
  };
  const Case cases[] = {
      {"getFullYear", "2004"}, {"getYear", "104"},     {"getMonth", "1"},          {"getDate", "29"},
      {"getDay", "0"},         {"getHours", "14"},     {"getUTCHours", "13"},      {"getMinutes", "45"},
      {"getSeconds", "30"},    {"getMilliseconds", "250"}, {"getTime", "1078062330250"},
      {"valueOf", "1078062330250"}, {"getTimezoneOffset", "-60"}, {"toString", "Sun Feb 29 14:45:30 GMT+0100 2004"},
  };
  for (const Case& c : cases) EXPECT_EQ(call(d, c.method), c.result) << c.method;
  EXPECT_EQ(call(date({num(2004), num(6), num(1)}), "getTimezoneOffset"), "-120");
}

TEST_F(DateBuiltinTest, TheConstructorTakesNowMillisecondsOrLocalFields) {
  EXPECT_EQ(call(date({num(0)}), "toString"), "Thu Jan 1 01:00:00 GMT+0100 1970");
  // Fields are local time; a year of two digits counts from 1900.
  EXPECT_EQ(call(date({num(2004), num(6), num(1), num(8), num(30)}), "toString"), "Thu Jul 1 08:30:00 GMT+0200 2004");
  EXPECT_EQ(call(date({num(99), num(0)}), "getFullYear"), "1999");
  EXPECT_EQ(call(date({num(2004), num(0), num(1)}), "getTime"), "1072911600000");
  EXPECT_EQ(call(date({Value::string("x")}), "toString"), "Invalid Date");
  EXPECT_EQ(call(date({Value::string("x")}), "getFullYear"), "NaN");
  EXPECT_EQ(toString(runtime, runtime.callMethod(Value::object(runtime.global()), "Date", {})),
            "Sun Feb 29 14:45:30 GMT+0100 2004");
  const Value utc[] = {num(2000), num(0), num(1)};
  EXPECT_EQ(toString(runtime, runtime.callMethod(runtime.getMember(Value::object(runtime.global()), "Date"), "UTC", utc)),
            "946684800000");
}

TEST_F(DateBuiltinTest, SettersChangeTheirFieldsAndCarry) {
  struct Case {
    const char* method;
    std::initializer_list<Value> args;
    const char* result;  // toString afterwards
  };
  const Case cases[] = {
      {"setFullYear", {num(2005)}, "Tue Mar 1 14:45:30 GMT+0100 2005"},
      {"setFullYear", {num(2003), num(11), num(31)}, "Wed Dec 31 14:45:30 GMT+0100 2003"},
      {"setMonth", {num(12)}, "Sat Jan 29 14:45:30 GMT+0100 2005"},
      {"setDate", {num(0)}, "Sat Jan 31 14:45:30 GMT+0100 2004"},
      {"setHours", {num(25), num(0)}, "Mon Mar 1 01:00:30 GMT+0100 2004"},
      {"setMinutes", {num(-1)}, "Sun Feb 29 13:59:30 GMT+0100 2004"},
      {"setSeconds", {num(0), num(5)}, "Sun Feb 29 14:45:00 GMT+0100 2004"},
      {"setUTCHours", {num(0)}, "Sun Feb 29 01:45:30 GMT+0100 2004"},
      {"setYear", {num(98)}, "Sun Mar 1 14:45:30 GMT+0100 1998"},
      {"setTime", {num(0)}, "Thu Jan 1 01:00:00 GMT+0100 1970"},
      {"setMonth", {}, "Invalid Date"},
      {"setTime", {num(1e16)}, "Invalid Date"},
  };
  for (const Case& c : cases) {
    const Value d = date({});
    const std::vector<Value> args(c.args);
    runtime.callMethod(d, c.method, args);
    EXPECT_EQ(call(d, "toString"), c.result) << c.method;
  }
  // An invalid date becomes valid again only through its year.
  const Value d = date({Value::string("x")});
  EXPECT_EQ(call(d, "setHours", {num(1)}), "NaN");
  EXPECT_EQ(call(d, "setFullYear", {num(2001)}), "978307200000");
}

TEST_F(DateBuiltinTest, MethodsOnWhatIsNoDateAnswerNothing) {
  const Value plain = Value::object(runtime.newObject());
  const Value prototype = runtime.getMember(runtime.getMember(Value::object(runtime.global()), "Date"), "prototype");
  plain.asObject()->setPrototype(prototype.objectOrNull());
  EXPECT_EQ(call(plain, "getFullYear"), "NaN");
  EXPECT_EQ(call(plain, "setFullYear", {num(1)}), "undefined");
  EXPECT_EQ(call(plain, "toString"), "Invalid Date");
}

}  // namespace
}  // namespace quindra::avm1
