/*
 * Implements the script Date class on a single number per object, a UTC time in milliseconds that
 * is NaN when the date is invalid. Getters shift that time to local time if asked, split it into
 * an array of fields and pick one. Setters split it the same way, replace some fields, compose
 * them again and convert back to UTC. The field indexes in the method table, fieldsOf, compose and
 * timeFromArguments must therefore agree.
 */
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/builtins/Builtins.h"
#include "player/avm1/builtins/DateCalendar.h"

namespace quindra::avm1 {
namespace {

using namespace calendar;

constexpr double kTwoDigitYearBase = 1900;
constexpr double kLastTwoDigitYear = 99;
constexpr int kFieldCount = 7;  // year, month, date, hours, minutes, seconds, milliseconds
// The weekday sits in the slot after the seven settable fields: getters read it, and compose
// ignores it because it follows from the date.
constexpr int kWeekDayField = 7;
constexpr std::array<const char*, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::string_view kInvalidDate = "Invalid Date";

class DateObject : public Object {
public:
  DateObject(Object* prototype, double time) : Object(prototype), m_time(time) {}
  double time() const { return m_time; }
  // The constructor stores its time as given, so callers bring new times in through here to have
  // them clipped.
  void setTime(double time) { m_time = timeClip(time); }

private:
  double m_time;
};

DateObject* dateOf(const Value& value) { return dynamic_cast<DateObject*>(value.objectOrNull()); }

double localTime(Runtime& runtime, double utc) { return utc + runtime.localOffsetMilliseconds(utc); }

// The offset depends on the UTC time, which is not known yet. The inner call takes the local time
// as if it were UTC to get a first estimate, and the outer call looks the offset up again there,
// which matters near a change of offset. With a steady offset of 3600000, local 7200000 gives
// 3600000.
double utcTime(Runtime& runtime, double local) {
  return local - runtime.localOffsetMilliseconds(local - runtime.localOffsetMilliseconds(local));
}

using FieldArray = std::array<double, kFieldCount + 1>;

// The order here fixes the meaning of each index. Months count from 0 for January and weekdays
// from 0 for Sunday, as the name tables do.
FieldArray fieldsOf(double time) {
  const Fields f = split(time);
  return {f.year, f.month, f.date, f.hours, f.minutes, f.seconds, f.milliseconds, f.weekDay};
}

double compose(const FieldArray& f) {
  return makeDate(makeDay(f[0], f[1], f[2]), makeTime(f[3], f[4], f[5], f[6]));
}

// A year of two digits or fewer counts from 1900, as Date's constructor and UTC read it.
double fullYear(double year) {
  const double whole = std::trunc(year);
  // 99.5 truncates to 99 and gives 1999, while 100 stays 100. NaN fails both comparisons and is
  // returned as NaN, so the date becomes invalid.
  return whole >= 0 && whole <= kLastTwoDigitYear ? whole + kTwoDigitYearBase : year;
}

// The fields given as arguments to the constructor or Date.UTC; the date defaults to 1.
double timeFromArguments(Runtime& runtime, std::span<const Value> args) {
  // Date.UTC(99, 11) fills the first two slots, keeps date 1 and zero times, and so means 1
  // December 1999. Arguments past the seventh are ignored.
  FieldArray fields = {0, 0, 1, 0, 0, 0, 0, 0};
  for (std::size_t i = 0; i < args.size() && i < kFieldCount; ++i) fields[i] = toNumber(runtime, args[i]);
  fields[0] = fullYear(fields[0]);
  return compose(fields);
}

// Formats in local time; time 0 with no offset gives "Thu Jan 1 00:00:00 GMT+0000 1970". NaN must
// be caught first, because the weekday and month become indexes into the name tables.
std::string dateText(Runtime& runtime, double time) {
  if (std::isnan(time)) return std::string(kInvalidDate);
  const double offset = runtime.localOffsetMilliseconds(time);
  const Fields f = split(time + offset);
  // The sign is printed apart from the size, so hours and minutes are taken from the absolute
  // value: -210 minutes gives '-', 3 and 30, printed as GMT-0330.
  const double offsetMinutes = std::fabs(offset) / kMsPerMinute;
  const int zoneHours = static_cast<int>(offsetMinutes / 60);
  const int zoneMinutes = static_cast<int>(std::fmod(offsetMinutes, 60));
  char text[96];
  std::snprintf(text, sizeof text, "%s %s %d %02d:%02d:%02d GMT%c%02d%02d %.0f", kDayNames[static_cast<std::size_t>(f.weekDay)],
                kMonthNames[static_cast<std::size_t>(f.month)], static_cast<int>(f.date), static_cast<int>(f.hours),
                static_cast<int>(f.minutes), static_cast<int>(f.seconds), offset < 0 ? '-' : '+', zoneHours,
                zoneMinutes, f.year);
  return text;
}

// A getter of one field, in local time or UTC.
NativeCall getter(int field, bool utc) {
  // field and utc are captured by value, since the closure stays in the method table long after
  // getter returns.
  return [field, utc](Runtime& rt, const Value& self, std::span<const Value>) {
    const DateObject* date = dateOf(self);
    if (!date || std::isnan(date->time())) return Value::number(NAN);
    const double time = utc ? date->time() : localTime(rt, date->time());
    return Value::number(fieldsOf(time)[static_cast<std::size_t>(field)]);
  };
}

// A setter of up to count fields from first on: setHours(h, m, s, ms) sets four. Arguments
// left out keep their fields; no argument at all makes the date invalid.
NativeCall setter(int first, int count, bool utc) {
  return [first, count, utc](Runtime& rt, const Value& self, std::span<const Value> args) {
    DateObject* date = dateOf(self);
    if (!date) return Value::undefined();
    double time = date->time();
    // Only the year can make an invalid date valid again.
    if (std::isnan(time)) {
      if (first != 0) return Value::number(NAN);
      // Zero stands in for the missing time so that there are fields to split; the arguments then
      // replace the year and whatever follows it.
      time = 0;
    }
    if (!utc) time = localTime(rt, time);
    FieldArray fields = fieldsOf(time);
    if (args.empty()) fields[static_cast<std::size_t>(first)] = NAN;
    // Surplus arguments are ignored. In each table entry first + count is at most 7, so the
    // weekday slot is not written.
    for (int i = 0; i < count && i < static_cast<int>(args.size()); ++i) {
      fields[static_cast<std::size_t>(first + i)] = toNumber(rt, args[static_cast<std::size_t>(i)]);
    }
    const double composed = compose(fields);
    // The fields were split in local time unless utc is set, so the composed time has to be turned
    // back before it is stored.
    date->setTime(utc ? composed : utcTime(rt, composed));
    return Value::number(date->time());
  };
}

// Serves both getTime and valueOf; a `this` that is not a date gives NaN.
Value timeValue(Runtime&, const Value& self, std::span<const Value>) {
  const DateObject* date = dateOf(self);
  return Value::number(date ? date->time() : NAN);
}

const NativeMethod kDateMethods[] = {
    {"getFullYear", getter(0, false)},
    {"getMonth", getter(1, false)},
    {"getDate", getter(2, false)},
    {"getHours", getter(3, false)},
    {"getMinutes", getter(4, false)},
    {"getSeconds", getter(5, false)},
    {"getMilliseconds", getter(6, false)},
    {"getDay", getter(kWeekDayField, false)},
    {"getUTCFullYear", getter(0, true)},
    {"getUTCMonth", getter(1, true)},
    {"getUTCDate", getter(2, true)},
    {"getUTCHours", getter(3, true)},
    {"getUTCMinutes", getter(4, true)},
    {"getUTCSeconds", getter(5, true)},
    {"getUTCMilliseconds", getter(6, true)},
    {"getUTCDay", getter(kWeekDayField, true)},
    {"getYear", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      const Value year = getter(0, false)(rt, self, args);
      // 2005 gives 105, and the NaN of an invalid date stays NaN.
      return Value::number(year.asNumber() - kTwoDigitYearBase);
    }},
    {"getTime", timeValue},
    {"valueOf", timeValue},
    {"getTimezoneOffset", [](Runtime& rt, const Value& self, std::span<const Value>) {
      const DateObject* date = dateOf(self);
      if (!date || std::isnan(date->time())) return Value::number(NAN);
      // The sign is the reverse of the offset: a zone 60 minutes ahead of UTC gives -60.
      return Value::number(-rt.localOffsetMilliseconds(date->time()) / kMsPerMinute);
    }},
    {"setFullYear", setter(0, 3, false)},
    {"setMonth", setter(1, 2, false)},
    {"setDate", setter(2, 1, false)},
    {"setHours", setter(3, 4, false)},
    {"setMinutes", setter(4, 3, false)},
    {"setSeconds", setter(5, 2, false)},
    {"setMilliseconds", setter(6, 1, false)},
    {"setUTCFullYear", setter(0, 3, true)},
    {"setUTCMonth", setter(1, 2, true)},
    {"setUTCDate", setter(2, 1, true)},
    {"setUTCHours", setter(3, 4, true)},
    {"setUTCMinutes", setter(4, 3, true)},
    {"setUTCSeconds", setter(5, 2, true)},
    {"setUTCMilliseconds", setter(6, 1, true)},
    {"setYear", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      // Passing the empty arguments on lets the setter make the date invalid, as the other field
      // setters do.
      if (args.empty()) return setter(0, 1, false)(rt, self, args);
      // This is where setYear differs from setFullYear: 5 becomes 1905 here, while setFullYear
      // takes it as the year 5.
      const Value year[] = {Value::number(fullYear(toNumber(rt, args[0])))};
      return setter(0, 1, false)(rt, self, year);
    }},
    {"setTime", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      DateObject* date = dateOf(self);
      if (!date) return Value::undefined();
      date->setTime(toNumber(rt, argumentAt(args, 0)));
      return Value::number(date->time());
    }},
    {"toString", [](Runtime& rt, const Value& self, std::span<const Value>) {
      const DateObject* date = dateOf(self);
      return Value::string(date ? dateText(rt, date->time()) : std::string(kInvalidDate));
    }},
};

const NativeMethod kDateStatics[] = {
    {"UTC", [](Runtime& rt, const Value&, std::span<const Value> args) {
      // Clipped here because the result is a plain number and does not pass through
      // DateObject::setTime.
      return Value::number(timeClip(timeFromArguments(rt, args)));
    }},
};

}  // namespace

void installDateBuiltins(Runtime& runtime) {
  Object* prototype = runtime.newObject();
  // The construct lambda below keeps a bare pointer to the prototype, so it is registered as a
  // root to stay alive for as long as dates can be made.
  runtime.addRoot(prototype);
  installClass(runtime, {.name = "Date",
                         .prototype = prototype,
                         .call = [](Runtime& rt, const Value&, std::span<const Value>) {
                           // Date called without new ignores its arguments and answers the current
                           // time as text.
                           return Value::string(dateText(rt, timeClip(rt.wallClockMilliseconds())));
                         },
                         .construct = [prototype](Runtime& rt, std::span<const Value> args) -> Object* {
                           // One argument is a UTC time in milliseconds, so new Date(99) is 99 ms
                           // after the start of 1970. Two or more are local fields, so new
                           // Date(99, 0) is the local start of January 1999.
                           double time = 0;
                           if (args.empty()) time = rt.wallClockMilliseconds();
                           else if (args.size() == 1) time = toNumber(rt, args[0]);
                           else time = utcTime(rt, timeFromArguments(rt, args));
                           // Made with a placeholder time, because the constructor does not clip;
                           // setTime then stores the real one.
                           auto* date = rt.make<DateObject>(prototype, 0.0);
                           date->setTime(time);
                           return date;
                         },
                         .methods = kDateMethods,
                         .staticMethods = kDateStatics});
}

}  // namespace quindra::avm1
