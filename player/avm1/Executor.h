#pragma once

// Inside the interpreter: an activation frame, how a range of actions ends, and the
// executor that carries out one action. Only the interpreter's own files include this.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "player/avm1/Action.h"
#include "player/avm1/HostObject.h"
#include "player/avm1/Interpreter.h"

namespace quindra::avm1 {

inline constexpr std::string_view kThis = "this";
inline constexpr std::string_view kSuper = "super";

// The locals of one function call. Its own kind, so that a function found among them is
// told from one found on a timeline or a With object.
class ActivationObject final : public Object {
public:
  ActivationObject() : Object(nullptr) {}
};

// One activation: a top-level action block or one call of a script function.
struct Frame {
  CodeBuffer code;
  std::span<const std::uint8_t> bytes;
  std::shared_ptr<DecodedBody> decoded;  // of a function call's body
  std::vector<Value> stack;
  std::vector<Value> registers;
  std::vector<Object*> scope;  // outermost (the global object) first
  std::size_t timelineIndex = 0;
  Object* originalTarget = nullptr;
  Object* timelineTarget = nullptr;  // of the timeline actions; null after a SetTarget to nothing
  Value thisValue;
  ConstantPool constants;
  Object* activation = nullptr;  // the locals of a function call
  Value returnValue;
  // `super` of a function call: the function, the prototype its lookups start above when
  // a call through super gave one, whether the name reads it, and the object made for it
  // on first use.
  const Object* callee = nullptr;
  Object* superHome = nullptr;
  bool superByName = false;
  Object* superObject = nullptr;
};

// How a range of actions ended: at its end, by Return or End, or by a branch to an offset
// outside it (which the enclosing range takes over).
struct Flow {
  enum Kind { Normal, Return, Jump } kind = Normal;
  std::size_t target = 0;
};

// The action being carried out and how its range goes on: next starts as the offset after
// the action, end is the end of the range, flow says whether the range ends or branches.
struct ActionStep {
  const Action& action;
  std::size_t& next;
  std::size_t end;
  Flow& flow;

  // The end of a code block of size bytes that starts after the action (a function body, a
  // With or Try block); aborts when the block runs past the range.
  std::size_t blockEnd(std::size_t size) const;
  // After a nested block: a Return ends this range too; a branch inside it continues here.
  void continueAfter(const Flow& inner, std::size_t after);
};

template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

[[noreturn]] inline void abortScript(ScriptErrorKind kind, std::string message, std::size_t offset) {
  throw ScriptAbort({kind, std::move(message), offset});
}

inline std::string offsetText(std::size_t offset) { return std::to_string(offset); }

// An action handed to a family that does not carry it out: the action table and the
// family disagree, a fault of the interpreter and never of the script.
[[noreturn]] void misdispatched(const Action& action, std::string_view family);

// Runs the actions of one frame; knows the frame's stack, scope and registers. The action
// table gives each action its family; each family is carried out in a file of its own (the
// *Actions.cpp files).
class Executor {
public:
  Executor(Interpreter& interpreter, Runtime& runtime, Frame& frame)
      : m_interpreter(interpreter), m_runtime(runtime), m_frame(frame) {}

  void executeAction(const Action& action, std::size_t& next, std::size_t end, Flow& flow);

  Runtime& runtime() { return m_runtime; }
  Frame& frame() { return m_frame; }

  // --- The stack; popping an empty stack gives undefined
  Value pop() {
    if (m_frame.stack.empty()) return Value::undefined();
    Value top = std::move(m_frame.stack.back());
    m_frame.stack.pop_back();
    return top;
  }
  void push(Value value) {
    if (m_frame.stack.size() >= m_runtime.limits().maxStackSize) {
      abortScript(ScriptErrorKind::ResourceLimit,
                  "more than " + std::to_string(m_runtime.limits().maxStackSize) + " values on the stack", 0);
    }
    // Every string an action leaves (a concatenation, a conversion, a copy of a variable)
    // is one the run made and the next action reads: its bytes count here.
    if (value.isString()) m_runtime.spendBytes(value.asString().size());
    m_frame.stack.push_back(std::move(value));
  }
  double popNumber();
  std::string popString();
  // A count the script gives (arguments, elements), never more than the stack holds.
  std::size_t popCount(std::size_t perItem = 1);
  std::vector<Value> popArguments();
  void setRegister(std::size_t number, Value value);

  // --- Timelines and variables
  Object* timeline() const { return m_frame.scope[m_frame.timelineIndex]; }
  // The host object behind the current target of the timeline actions, if any.
  std::shared_ptr<HostObject> targetHost() const { return hostOf(m_frame.timelineTarget); }
  static std::shared_ptr<HostObject> hostOf(Object* object);
  // A clip given as an object or as a target path from the current timeline.
  Object* targetFromValue(const Value& value);
  // GetURL and GetURL2: variables loaded into a clip, or an address refused.
  void requestUrl(const std::string& url, const Value& target, const GetUrl2Operands& kind);
  // A variable's value and the object it was found on: a scope object or the clip a path
  // names; null for `this`, `_global` and a name found nowhere.
  struct Resolved {
    Value value;
    Object* holder = nullptr;
  };
  Resolved resolveVariable(std::string_view name);
  Value getVariable(std::string_view name) { return resolveVariable(name).value; }
  // An assignment goes to the innermost scope that has the name (the global object only
  // through _global), else to the timeline.
  void setVariable(std::string_view name, const Value& value);
  // var name = value: a local in a function, a timeline variable at the top.
  void defineLocal(std::string_view name, const Value& value);

private:
  // The families executeAction hands an action to, as ActionFamily names them.
  void stackAction(ActionStep& step);     // StackActions.cpp: Push, Pop, registers, constant pool
  void operatorAction(ActionStep& step);  // OperatorActions.cpp: arithmetic, comparison, logic, bits, strings
  void variableAction(ActionStep& step);  // VariableActions.cpp: variables, members, properties, literals
  void callAction(ActionStep& step);      // CallActions.cpp: calls, construction, functions, classes
  void controlAction(ActionStep& step);   // ControlActions.cpp: End, Jump, If, With, Try, Throw
  void hostAction(ActionStep& step);      // HostActions.cpp: timeline, clips, trace, random, time

  Interpreter& m_interpreter;
  Runtime& m_runtime;
  Frame& m_frame;
};

}  // namespace quindra::avm1
