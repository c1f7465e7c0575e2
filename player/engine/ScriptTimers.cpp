/*
 * Lets scripts have a function or method called repeatedly, paced by the runtime's millisecond
 * timer. The constructor installs two global functions that lead to set() and clear(). set() packs
 * callee, method name and arguments into one rooted script array under a fresh id, and runDue()
 * unpacks that array to make the call. Scripts may set or clear intervals during those calls, so
 * runDue() works from a list of ids.
 */
#include "player/engine/ScriptTimers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/Conversions.h"

namespace quindra::engine {
namespace {

using avm1::Value;

// Bounds that keep a movie from flooding the player with intervals.
constexpr std::size_t kMaxIntervals = 1000;
constexpr double kShortestPeriodMs = 1;
constexpr std::size_t kTargetSlot = 0;
constexpr std::size_t kMethodSlot = 1;
constexpr std::size_t kFirstArgumentSlot = 2;

bool isFunction(const Value& value) {
  const avm1::Object* object = value.objectOrNull();
  return object && object->isCallable();
}

}  // namespace

ScriptTimers::ScriptTimers(avm1::Runtime& runtime, avm1::Interpreter& interpreter, FailureSink report)
    : m_runtime(runtime), m_interpreter(interpreter), m_report(std::move(report)) {
  avm1::Object* global = runtime.global();
  runtime.defineMethod(global, "setInterval", [this](avm1::Runtime&, const Value&, std::span<const Value> args) {
    return set(args);
  });
  runtime.defineMethod(global, "clearInterval", [this](avm1::Runtime& rt, const Value&, std::span<const Value> args) {
    clear(avm1::toNumber(rt, avm1::argumentAt(args, 0)));
    return Value::undefined();
  });
}

ScriptTimers::~ScriptTimers() {
  for (const auto& [id, interval] : m_intervals) m_runtime.removeRoot(interval.call);
}

// setInterval(function, period, arguments...) or setInterval(object, "method", period, arguments...).
Value ScriptTimers::set(std::span<const Value> args) {
  const Value& first = avm1::argumentAt(args, 0);
  // A function is an object too, so callability decides first: (f, 100) has its period at index 1,
  // (obj, "tick", 100) at index 2.
  const bool byMethod = !isFunction(first) && first.isObject();
  if (!isFunction(first) && !byMethod) return Value::undefined();
  const std::size_t periodAt = byMethod ? 2 : 1;
  const double period = avm1::toNumber(m_runtime, avm1::argumentAt(args, periodAt));
  if (std::isnan(period) || m_intervals.size() >= kMaxIntervals) return Value::undefined();
  std::vector<Value> call{first, byMethod ? Value::string(avm1::toString(m_runtime, avm1::argumentAt(args, 1)))
                                          : Value::undefined()};
  // The test keeps the start within the span: (obj, "tick", 100, 7) gives 4 > 3 and copies just
  // the 7.
  if (args.size() > periodAt + 1) call.insert(call.end(), args.begin() + static_cast<std::ptrdiff_t>(periodAt + 1), args.end());
  avm1::ArrayObject* held = m_runtime.newArray(std::move(call));
  m_runtime.addRoot(held);
  const double clamped = std::max(period, kShortestPeriodMs);
  const std::uint32_t id = m_nextId++;
  m_intervals.emplace(id, Interval{held, clamped, m_runtime.timerMilliseconds() + clamped});
  return Value::number(id);
}

bool ScriptTimers::clear(double id) {
  // Negated so that NaN fails too. The range is checked before the cast, which is undefined for
  // values a uint32_t cannot hold.
  if (!(id >= 1 && id < static_cast<double>(m_nextId)) || std::trunc(id) != id) return false;
  const auto found = m_intervals.find(static_cast<std::uint32_t>(id));
  if (found == m_intervals.end()) return false;
  m_runtime.removeRoot(found->second.call);
  m_intervals.erase(found);
  return true;
}

bool ScriptTimers::runDue() {
  const double now = m_runtime.timerMilliseconds();
  // Ids rather than iterators, because a call may erase entries. An interval set during the calls
  // waits for the next runDue().
  std::vector<std::uint32_t> due;
  for (const auto& [id, interval] : m_intervals) {
    if (interval.due <= now) due.push_back(id);
  }
  for (std::uint32_t id : due) {
    // An earlier interval's script may have cleared this one.
    const auto found = m_intervals.find(id);
    if (found == m_intervals.end()) continue;
    Interval& interval = found->second;
    // Moved on before the call, after which this reference may dangle. The step counts from the
    // old due time: due 40 with period 40, run at 100, becomes 80 and is due again at the next
    // runDue().
    interval.due += interval.period;
    // Copied: the call may clear the interval and so free what it holds.
    const std::vector<Value> call = interval.call->elements();
    if (call.size() < kFirstArgumentSlot) continue;
    const std::span<const Value> arguments = std::span<const Value>(call).subspan(kFirstArgumentSlot);
    avm1::ScriptOutcome outcome;
    if (call[kMethodSlot].isUndefined()) {
      outcome = m_interpreter.callFunction(call[kTargetSlot], Value::undefined(), arguments);
    } else {
      // Looked up by name at each call, so a method replaced on the object since then takes
      // effect.
      const Value method = m_runtime.getMember(call[kTargetSlot], call[kMethodSlot].asString());
      outcome = m_interpreter.callFunction(method, call[kTargetSlot], arguments);
    }
    if (!outcome.ok() && m_report) m_report(outcome);
  }
  return !due.empty();
}

}  // namespace quindra::engine
