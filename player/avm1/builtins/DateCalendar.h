// The calendar arithmetic of Date: times are milliseconds since 1970-01-01 00:00 on the
// proleptic Gregorian calendar, with no leap seconds; months count from 0, days of the week
// from Sunday = 0. NaN stands for an invalid date throughout.
#pragma once

namespace quindra::avm1::calendar {

inline constexpr double kMsPerSecond = 1000;
inline constexpr double kMsPerMinute = 60'000;
inline constexpr double kMsPerHour = 3'600'000;
inline constexpr double kMsPerDay = 86'400'000;

struct Fields {
  double year = 0;
  double month = 0;  // 0 to 11
  double date = 1;   // 1 to 31
  double hours = 0;
  double minutes = 0;
  double seconds = 0;
  double milliseconds = 0;
  double weekDay = 0;
};

// The fields of a valid time.
Fields split(double time);
// Days from 1970-01-01 to the date; month and date may lie outside their ranges and carry
// into the fields above them. NaN when any part is not finite.
double makeDay(double year, double month, double date);
double makeTime(double hours, double minutes, double seconds, double milliseconds);
double makeDate(double day, double time);
// NaN past 8.64e15 milliseconds either side of 1970, else the time without its fraction.
double timeClip(double time);

}  // namespace quindra::avm1::calendar
