#include "player/avm1/Executor.h"

#include <algorithm>

#include "player/avm1/Conversions.h"
#include "player/avm1/HostProxy.h"
#include "player/avm1/TargetPath.h"

namespace quindra::avm1 {
namespace {

constexpr std::string_view kGlobal = "_global";

}  // namespace

// Every action code goes to the family that carries it out; the families are listed in
// Executor.h with the file each lives in.
void Executor::executeAction(const Action& action, std::size_t& next, std::size_t end, Flow& flow) {
  ActionStep step{action, next, end, flow};
  switch (action.code) {
    case ActionCode::Push:
    case ActionCode::Pop:
    case ActionCode::PushDuplicate:
    case ActionCode::StackSwap:
    case ActionCode::StoreRegister:
    case ActionCode::ConstantPool:
      return stackAction(step);

    case ActionCode::Add:
    case ActionCode::Subtract:
    case ActionCode::Multiply:
    case ActionCode::Divide:
    case ActionCode::Modulo:
    case ActionCode::Increment:
    case ActionCode::Decrement:
    case ActionCode::Equals:
    case ActionCode::Less:
    case ActionCode::And:
    case ActionCode::Or:
    case ActionCode::Not:
    case ActionCode::Add2:
    case ActionCode::Less2:
    case ActionCode::Greater:
    case ActionCode::Equals2:
    case ActionCode::StrictEquals:
    case ActionCode::ToNumber:
    case ActionCode::ToString:
    case ActionCode::ToInteger:
    case ActionCode::TypeOf:
    case ActionCode::BitAnd:
    case ActionCode::BitOr:
    case ActionCode::BitXor:
    case ActionCode::BitLShift:
    case ActionCode::BitRShift:
    case ActionCode::BitURShift:
    case ActionCode::StringAdd:
    case ActionCode::StringEquals:
    case ActionCode::StringLess:
    case ActionCode::StringGreater:
    case ActionCode::StringLength:
    case ActionCode::MBStringLength:
    case ActionCode::StringExtract:
    case ActionCode::MBStringExtract:
    case ActionCode::CharToAscii:
    case ActionCode::MBCharToAscii:
    case ActionCode::AsciiToChar:
    case ActionCode::MBAsciiToChar:
      return operatorAction(step);

    case ActionCode::GetVariable:
    case ActionCode::SetVariable:
    case ActionCode::DefineLocal:
    case ActionCode::DefineLocal2:
    case ActionCode::Delete:
    case ActionCode::Delete2:
    case ActionCode::GetMember:
    case ActionCode::SetMember:
    case ActionCode::GetProperty:
    case ActionCode::SetProperty:
    case ActionCode::TargetPath:
    case ActionCode::Enumerate:
    case ActionCode::Enumerate2:
    case ActionCode::InitArray:
    case ActionCode::InitObject:
      return variableAction(step);

    case ActionCode::CallFunction:
    case ActionCode::CallMethod:
    case ActionCode::NewObject:
    case ActionCode::NewMethod:
    case ActionCode::Return:
    case ActionCode::DefineFunction:
    case ActionCode::DefineFunction2:
    case ActionCode::InstanceOf:
    case ActionCode::CastOp:
    case ActionCode::ImplementsOp:
    case ActionCode::Extends:
      return callAction(step);

    case ActionCode::End:
    case ActionCode::Jump:
    case ActionCode::If:
    case ActionCode::With:
    case ActionCode::Try:
    case ActionCode::Throw:
      return controlAction(step);

    case ActionCode::NextFrame:
    case ActionCode::PreviousFrame:
    case ActionCode::Play:
    case ActionCode::Stop:
    case ActionCode::GotoFrame:
    case ActionCode::GoToLabel:
    case ActionCode::GotoFrame2:
    case ActionCode::WaitForFrame:
    case ActionCode::WaitForFrame2:
    case ActionCode::SetTarget:
    case ActionCode::SetTarget2:
    case ActionCode::ToggleQuality:
    case ActionCode::StopSounds:
    case ActionCode::GetURL:
    case ActionCode::GetURL2:
    case ActionCode::Call:
    case ActionCode::CloneSprite:
    case ActionCode::RemoveSprite:
    case ActionCode::StartDrag:
    case ActionCode::EndDrag:
    case ActionCode::Trace:
    case ActionCode::RandomNumber:
    case ActionCode::GetTime:
      return hostAction(step);

    default:
      return;  // actions of later versions or unknown codes are skipped, as players do
  }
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

Value Executor::getVariable(std::string_view name) {
  if (name == kThis) return m_frame.thisValue;
  if (name == kGlobal && m_runtime.rules().hasGlobalObjectName()) return Value::object(m_runtime.global());
  if (const auto path = splitVariablePath(name)) {
    Object* target = resolveTargetPath(m_runtime, timeline(), path->target);
    if (!target) return Value::undefined();
    return path->variable.empty() ? Value::object(target) : m_runtime.getMember(Value::object(target), path->variable);
  }
  for (auto it = m_frame.scope.rbegin(); it != m_frame.scope.rend(); ++it) {
    if (auto value = m_runtime.findMember(*it, name)) return *value;
  }
  return Value::undefined();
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
