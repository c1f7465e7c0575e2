#include "player/avm1/Interpreter.h"

#include <string>
#include <utility>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/Decoder.h"
#include "player/avm1/Executor.h"
#include "player/avm1/Operators.h"
#include "player/avm1/SuperObject.h"

namespace quindra::avm1 {
namespace {

constexpr std::uint64_t kActionWork = 1;
constexpr std::size_t kTopLevelRegisters = 4;
constexpr std::size_t kFunction1Registers = 4;
constexpr std::uint8_t kFirstPreloadRegister = 1;
constexpr std::string_view kArguments = "arguments";
constexpr std::string_view kCallee = "callee";
constexpr std::string_view kRoot = "_root";
constexpr std::string_view kParent = "_parent";

ScriptError uncaughtThrow(Runtime& runtime, const ScriptThrow& thrown) {
  std::string text;
  try {
    text = toString(runtime, thrown.value());
  } catch (const std::exception&) {
    text = std::string(typeOf(thrown.value()));
  }
  return {ScriptErrorKind::UncaughtThrow, "uncaught throw of " + text, 0};
}

}  // namespace

class Interpreter::Entry {
public:
  explicit Entry(Interpreter& interpreter) : m_interpreter(interpreter) { m_interpreter.m_runtime.enterScript(); }
  ~Entry() { m_interpreter.m_runtime.leaveScript(); }
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;

private:
  Interpreter& m_interpreter;
};

Interpreter::Interpreter(Runtime& runtime) : m_runtime(runtime) {}

ScriptOutcome Interpreter::runActions(CodeBuffer code, Object* target) {
  ScriptOutcome outcome;
  if (!code) return outcome;
  {
    Entry entry(*this);
    try {
      Frame frame;
      frame.code = code;
      frame.bytes = std::span<const std::uint8_t>(*code);
      frame.registers.resize(kTopLevelRegisters);
      Object* timeline = target ? target : m_runtime.global();
      frame.scope = {m_runtime.global(), timeline};
      frame.timelineIndex = 1;
      frame.originalTarget = timeline;
      frame.timelineTarget = target;
      frame.thisValue = Value::object(target);
      if (!target) frame.thisValue = Value::undefined();
      runFrame(frame, 0, code->size());
    } catch (const ScriptAbort& abort) {
      outcome.error = abort.error();
    } catch (const ScriptThrow& thrown) {
      outcome.error = uncaughtThrow(m_runtime, thrown);
    }
  }
  m_runtime.collectGarbageIfGrown();
  return outcome;
}

ScriptOutcome Interpreter::callFunction(const Value& function, const Value& thisValue, std::span<const Value> args) {
  ScriptOutcome outcome;
  {
    Entry entry(*this);
    try {
      outcome.result = m_runtime.call(function, thisValue, args);
    } catch (const ScriptAbort& abort) {
      outcome.error = abort.error();
    } catch (const ScriptThrow& thrown) {
      outcome.error = uncaughtThrow(m_runtime, thrown);
    }
  }
  Object* result = outcome.result.objectOrNull();
  m_runtime.addRoot(result);
  m_runtime.collectGarbageIfGrown();
  m_runtime.removeRoot(result);
  return outcome;
}

Value Interpreter::invoke(ScriptFunction& function, const Value& thisValue, std::span<const Value> args) {
  Object* superHome = m_runtime.takeSuperHome();
  Entry entry(*this);
  const FunctionSignature& signature = function.signature();
  Frame frame;
  frame.code = function.code();
  frame.bytes = std::span<const std::uint8_t>(*frame.code);
  if (!function.decodedBody()) function.setDecodedBody(std::make_shared<DecodedBody>(m_keptActions));
  frame.decoded = function.decodedBody();
  // Before SWF 6 a function keeps nothing of where it was defined but the global object:
  // it runs on the clip it is called on, else on its caller's timeline.
  Object* self = thisValue.objectOrNull();
  Object* swf5Timeline = self && Executor::hostOf(self) ? self
                         : m_runningFrame             ? m_runningFrame->scope[m_runningFrame->timelineIndex]
                                                      : nullptr;
  if (m_runtime.rules().hasClosures() || !swf5Timeline) {
    frame.scope = function.scope().chain;
    frame.timelineIndex = function.scope().timelineIndex;
  } else {
    frame.scope = {m_runtime.global(), swf5Timeline};
    frame.timelineIndex = 1;
  }
  frame.constants = function.scope().constants;
  frame.originalTarget = frame.scope[frame.timelineIndex];
  frame.timelineTarget = frame.originalTarget;
  frame.thisValue = thisValue;
  frame.activation = m_runtime.make<ActivationObject>();
  frame.scope.push_back(frame.activation);
  const Value activation = Value::object(frame.activation);

  const auto flag = [&signature](FunctionFlag f) { return (signature.flags & static_cast<std::uint16_t>(f)) != 0; };
  const auto argumentsArray = [&] {
    ArrayObject* array = m_runtime.newArray(std::vector<Value>(args.begin(), args.end()));
    array->define(kCallee, Value::object(&function));
    return Value::object(array);
  };
  frame.callee = &function;
  frame.superHome = superHome;

  if (!signature.registered) {
    frame.registers.resize(kFunction1Registers);
    m_runtime.setMember(activation, kThis, thisValue);
    m_runtime.setMember(activation, kArguments, argumentsArray());
    frame.superByName = m_runtime.rules().hasClosures();
  } else {
    frame.registers.resize(signature.registerCount);
    std::size_t next = kFirstPreloadRegister;
    const auto preload = [&](Value value) {
      if (next < frame.registers.size()) frame.registers[next] = std::move(value);
      ++next;
    };
    if (flag(FunctionFlag::PreloadThis)) preload(thisValue);
    else if (!flag(FunctionFlag::SuppressThis)) m_runtime.setMember(activation, kThis, thisValue);
    if (flag(FunctionFlag::PreloadArguments)) preload(argumentsArray());
    else if (!flag(FunctionFlag::SuppressArguments)) m_runtime.setMember(activation, kArguments, argumentsArray());
    if (flag(FunctionFlag::PreloadSuper)) {
      Object* home = superHome ? superHome : SuperObject::homeOf(thisValue, &function);
      preload(Value::object(m_runtime.make<SuperObject>(thisValue, home)));
    }
    else if (!flag(FunctionFlag::SuppressSuper)) frame.superByName = true;
    const Value timeline = Value::object(frame.originalTarget);
    if (flag(FunctionFlag::PreloadRoot)) preload(m_runtime.getMember(timeline, kRoot));
    if (flag(FunctionFlag::PreloadParent)) preload(m_runtime.getMember(timeline, kParent));
    if (flag(FunctionFlag::PreloadGlobal)) preload(Value::object(m_runtime.global()));
  }
  for (std::size_t i = 0; i < signature.parameters.size(); ++i) {
    const auto& parameter = signature.parameters[i];
    const Value argument = i < args.size() ? args[i] : Value::undefined();
    if (signature.registered && parameter.registerNumber != 0) {
      if (parameter.registerNumber < frame.registers.size()) frame.registers[parameter.registerNumber] = argument;
    } else {
      m_runtime.setMember(activation, parameter.name, argument);
    }
  }
  runFrame(frame, function.bodyStart(), function.bodyEnd());
  return frame.returnValue;
}

void Interpreter::runFrame(Frame& frame, std::size_t start, std::size_t end) {
  struct RunningFrame {
    Frame*& slot;
    Frame* outer;
    ~RunningFrame() { slot = outer; }
  } running{m_runningFrame, std::exchange(m_runningFrame, &frame)};
  const Flow flow = executeRange(frame, start, end);
  if (flow.kind == Flow::Jump) {
    abortScript(ScriptErrorKind::MalformedCode, "a branch to offset " + offsetText(flow.target) +
                                                    " leaves the block from " + offsetText(start) + " to " +
                                                    offsetText(end),
                start);
  }
}

const Action& Interpreter::actionAt(Frame& frame, std::size_t pc, std::size_t end, Action& scratch) {
  if (frame.decoded) {
    if (const Action* kept = frame.decoded->find(pc, end)) return *kept;
  }
  DecodeResult decoded = decodeAction(frame.bytes.first(end), pc);
  if (const auto* error = std::get_if<DecodeError>(&decoded)) {
    abortScript(ScriptErrorKind::MalformedCode, error->message, error->offset);
  }
  Action& action = std::get<Action>(decoded);
  if (frame.decoded) return frame.decoded->keep(std::move(action), scratch);
  scratch = std::move(action);
  return scratch;
}

Flow Interpreter::executeRange(Frame& frame, std::size_t start, std::size_t end) {
  Executor executor(*this, m_runtime, frame);
  Action scratch;
  std::size_t pc = start;
  while (pc < end) {
    std::size_t next = pc;
    Flow flow;
    try {
      m_runtime.spendWork(kActionWork);
      const Action& action = actionAt(frame, pc, end, scratch);
      next = pc + action.size;
      executor.executeAction(action, next, end, flow);
    } catch (ScriptAbort& abort) {
      if (abort.error().offset == 0) abort.error().offset = pc;
      throw;
    }
    if (flow.kind == Flow::Return) return flow;
    if (flow.kind == Flow::Jump) {
      if (flow.target < start || flow.target > end) return flow;
      next = flow.target;
    }
    pc = next;
  }
  return {};
}

}  // namespace quindra::avm1
