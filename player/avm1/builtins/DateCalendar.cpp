/*
 * Converts between a time in milliseconds and its calendar fields. Going out, split floors the
 * time to a day number, finds the year and month that hold that day, and peels the clock fields
 * off what is left. Coming back, makeDay and makeTime each build one part, makeDate joins them and
 * timeClip bounds the result. The functions share no state, and those on the way back answer
 * unusable input with NaN, which passes through the later steps.
 */
#include "player/avm1/builtins/DateCalendar.h"

#include <array>
#include <cmath>

namespace quindra::avm1::calendar {
namespace {

constexpr double kMaxTime = 8.64e15;
constexpr int kMonths = 12;
constexpr int kDaysPerWeek = 7;
constexpr double kThursday = 4;  // 1970-01-01
constexpr std::array<int, kMonths> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr double kAverageDaysPerYear = 365.2425;

double floorDiv(double a, double b) { return std::floor(a / b); }

double positiveModulo(double a, double b) {
  // std::fmod keeps the sign of a, so a negative remainder is shifted up by b: -1 modulo 12 gives
  // 11.
  const double r = std::fmod(a, b);
  return r < 0 ? r + b : r;
}

bool isLeap(double year) {
  return positiveModulo(year, 4) == 0 && (positiveModulo(year, 100) != 0 || positiveModulo(year, 400) == 0);
}

double daysFromYear(double year) {
  // The last three terms count leap days before January 1 of the year, negatively before 1970. For
  // 2000 that is 10950 + 7 - 0 + 0 = 10957.
  return 365 * (year - 1970) + floorDiv(year - 1969, 4) - floorDiv(year - 1901, 100) + floorDiv(year - 1601, 400);
}

double yearFromDay(double day) {
  // The average length only gives an estimate, which the loops correct at year boundaries: day 365
  // gives 1970 here, then moves to 1971, whose first day is 365.
  double year = std::floor(day / kAverageDaysPerYear) + 1970;
  while (daysFromYear(year) > day) --year;
  while (daysFromYear(year + 1) <= day) ++year;
  return year;
}

int monthDays(int month, bool leap) { return kMonthDays[static_cast<std::size_t>(month)] + (month == 1 && leap ? 1 : 0); }

}  // namespace

Fields split(double time) {
  Fields fields;
  const double day = floorDiv(time, kMsPerDay);
  // Flooring the day keeps this remainder non-negative before 1970 too: time -1 is day -1 with
  // 86399999 ms left, so 23:59:59.999 on December 31, 1969.
  double within = time - day * kMsPerDay;
  fields.year = yearFromDay(day);
  const bool leap = isLeap(fields.year);
  double dayInYear = day - daysFromYear(fields.year);
  int month = 0;
  while (month < kMonths - 1 && dayInYear >= monthDays(month, leap)) dayInYear -= monthDays(month++, leap);
  fields.month = month;
  fields.date = dayInYear + 1;
  fields.hours = std::floor(within / kMsPerHour);
  within -= fields.hours * kMsPerHour;
  fields.minutes = std::floor(within / kMsPerMinute);
  within -= fields.minutes * kMsPerMinute;
  fields.seconds = std::floor(within / kMsPerSecond);
  fields.milliseconds = within - fields.seconds * kMsPerSecond;
  fields.weekDay = positiveModulo(day + kThursday, kDaysPerWeek);
  return fields;
}

double makeDay(double year, double month, double date) {
  if (!std::isfinite(year) || !std::isfinite(month) || !std::isfinite(date)) return NAN;
  year = std::trunc(year);
  month = std::trunc(month);
  date = std::trunc(date);
  // Whole years are carried out of the month first: month 14 of 2023 becomes month 2 of 2024, and
  // month -1 becomes month 11 of the year before.
  const double wholeYear = year + floorDiv(month, kMonths);
  // Far past the range timeClip keeps: no need to walk the months.
  if (std::fabs(wholeYear) > 400'000) return NAN;
  const int monthInYear = static_cast<int>(positiveModulo(month, kMonths));
  double day = daysFromYear(wholeYear);
  const bool leap = isLeap(wholeYear);
  for (int m = 0; m < monthInYear; ++m) day += monthDays(m, leap);
  // The date is added without a range check, so date 0 is the last day of the month before.
  return day + date - 1;
}

double makeTime(double hours, double minutes, double seconds, double milliseconds) {
  if (!std::isfinite(hours) || !std::isfinite(minutes) || !std::isfinite(seconds) || !std::isfinite(milliseconds)) {
    return NAN;
  }
  return std::trunc(hours) * kMsPerHour + std::trunc(minutes) * kMsPerMinute + std::trunc(seconds) * kMsPerSecond +
         std::trunc(milliseconds);
}

double makeDate(double day, double time) {
  if (!std::isfinite(day) || !std::isfinite(time)) return NAN;
  return day * kMsPerDay + time;
}

double timeClip(double time) {
  if (!std::isfinite(time) || std::fabs(time) > kMaxTime) return NAN;
  // Adding 0.0 turns a negative zero, as from truncating -0.5, into plain zero.
  return std::trunc(time) + 0.0;
}

}  // namespace quindra::avm1::calendar
