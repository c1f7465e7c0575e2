// setInterval and clearInterval: functions, or methods named on an object, called again
// and again as the movie's timer passes their period. The timer is the frames played, so
// an interval is due at the first frame at or after its time, and runs at most once a
// frame however short its period.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/Interpreter.h"
#include "player/avm1/Runtime.h"

namespace quindra::engine {

class ScriptTimers {
public:
  // A script that fails in an interval is reported through report, with what ended it.
  using FailureSink = std::function<void(const avm1::ScriptOutcome& outcome)>;

  ScriptTimers(avm1::Runtime& runtime, avm1::Interpreter& interpreter, FailureSink report);
  ScriptTimers(const ScriptTimers&) = delete;
  ScriptTimers& operator=(const ScriptTimers&) = delete;
  ~ScriptTimers();

  // Calls each interval due by the runtime's timer, in the order they were set; false
  // when none was due.
  bool runDue();
  std::size_t count() const { return m_intervals.size(); }

private:
  struct Interval {
    avm1::ArrayObject* call;  // rooted: [function or object, method name or undefined, arguments...]
    double period;
    double due;
  };

  avm1::Value set(std::span<const avm1::Value> args);
  bool clear(double id);

  avm1::Runtime& m_runtime;
  avm1::Interpreter& m_interpreter;
  FailureSink m_report;
  std::map<std::uint32_t, Interval> m_intervals;
  std::uint32_t m_nextId = 1;
};

}  // namespace quindra::engine
