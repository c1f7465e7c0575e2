#include "player/avm1/Executor.h"

#include <algorithm>
#include <stdexcept>

#include "player/avm1/Conversions.h"
#include "player/avm1/HostProxy.h"
#include "player/avm1/SuperObject.h"
#include "player/avm1/TargetPath.h"

namespace quindra::avm1 {
namespace {

constexpr std::string_view kGlobal = "_global";

}  // namespace

void Executor::executeAction(const Action& action, std::size_t& next, std::size_t end, Flow& flow) {
  const ActionInfo* info = findAction(action.code);
  if (!info) return;  // actions of later versions or unknown codes are skipped, as players do
  ActionStep step{action, next, end, flow};
  switch (info->family) {
    case ActionFamily::Stack: return stackAction(step);
    case ActionFamily::Operator: return operatorAction(step);
    case ActionFamily::Variable: return variableAction(step);
    case ActionFamily::Call: return callAction(step);
    case ActionFamily::Control: return controlAction(step);
    case ActionFamily::Host: return hostAction(step);
  }
}

void misdispatched(const Action& action, std::string_view family) {
  const ActionInfo* info = findAction(action.code);
  throw std::logic_error(std::string(info ? info->name : "an unknown action") + " reached the " +
                         std::string(family) + " actions");
}

std::size_t ActionStep::blockEnd(std::size_t size) const {
  const std::size_t blockEnd = next + size;
  if (blockEnd > end) {
    abortScript(ScriptErrorKind::MalformedCode,
                "a code block of " + std::to_string(size) + " bytes runs past the end at " + offsetText(end),
                action.offset);
  }
  return blockEnd;
}

void ActionStep::continueAfter(const Flow& inner, std::size_t after) {
  if (inner.kind == Flow::Normal) {
    next = after;
  } else {
    flow = inner;
  }
}

double Executor::popNumber() { return toNumber(m_runtime, pop()); }

std::string Executor::popString() { return toString(m_runtime, pop()); }

std::size_t Executor::popCount(std::size_t perItem) {
  const double count = toInteger(m_runtime, pop());
  const double available = static_cast<double>(m_frame.stack.size() / perItem);
  return static_cast<std::size_t>(std::clamp(count, 0.0, available));
}

std::vector<Value> Executor::popArguments() {
  const std::size_t count = popCount();
  std::vector<Value> args;
  args.reserve(count);
  for (std::size_t i = 0; i < count; ++i) args.push_back(pop());
  return args;
}

void Executor::setRegister(std::size_t number, Value value) {
  if (number < m_frame.registers.size()) m_frame.registers[number] = std::move(value);
}

std::shared_ptr<HostObject> Executor::hostOf(Object* object) {
  const auto* proxy = dynamic_cast<const HostProxy*>(object);
  return proxy ? proxy->host() : nullptr;
}

Object* Executor::targetFromValue(const Value& value) {
  if (value.isObject()) return value.asObject();
  const std::string path = toString(m_runtime, value);
  return path.empty() ? timeline() : resolveTargetPath(m_runtime, timeline(), path);
}

Executor::Resolved Executor::resolveVariable(std::string_view name) {
  if (m_runtime.namesMatch(name, kThis)) return {m_frame.thisValue};
  if (m_frame.superByName && m_runtime.namesMatch(name, kSuper)) {
    if (!m_frame.superObject) {
      Object* home = m_frame.superHome ? m_frame.superHome : SuperObject::homeOf(m_frame.thisValue, m_frame.callee);
      m_frame.superObject = m_runtime.make<SuperObject>(m_frame.thisValue, home);
    }
    return {Value::object(m_frame.superObject)};
  }
  if (m_runtime.namesMatch(name, kGlobal) && m_runtime.rules().hasGlobalObjectName()) {
    return {Value::object(m_runtime.global())};
  }
  if (const auto path = splitVariablePath(name)) {
    Object* target = resolveTargetPath(m_runtime, timeline(), path->target);
    if (!target) return {};
    if (path->variable.empty()) return {Value::object(target)};
    return {m_runtime.getMember(Value::object(target), path->variable), target};
  }
  for (auto it = m_frame.scope.rbegin(); it != m_frame.scope.rend(); ++it) {
    if (auto value = m_runtime.findMember(*it, name)) return {std::move(*value), *it};
  }
  return {};
}

void Executor::setVariable(std::string_view name, const Value& value) {
  if (const auto path = splitVariablePath(name)) {
    Object* target = resolveTargetPath(m_runtime, timeline(), path->target);
    if (target && !path->variable.empty()) m_runtime.setMember(Value::object(target), path->variable, value);
    return;
  }
  for (std::size_t i = m_frame.scope.size(); i-- > 1;) {
    if (m_runtime.findMember(m_frame.scope[i], name)) {
      m_runtime.setMember(Value::object(m_frame.scope[i]), name, value);
      return;
    }
  }
  m_runtime.setMember(Value::object(timeline()), name, value);
}

void Executor::defineLocal(std::string_view name, const Value& value) {
  Object* holder = m_frame.activation ? m_frame.activation : timeline();
  m_runtime.setMember(Value::object(holder), name, value);
}

}  // namespace quindra::avm1
