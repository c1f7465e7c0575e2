#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "player/avm1/Runtime.h"
#include "player/avm1/ScriptError.h"
#include "player/avm1/ScriptFunction.h"
#include "player/avm1/Value.h"

namespace quindra::avm1 {

struct Frame;
struct Flow;
class Executor;

// What a script run came to: the value a called function returned, or why it ended early.
struct ScriptOutcome {
  Value result;
  std::optional<ScriptError> error;
  bool ok() const { return !error.has_value(); }
};

// Runs AVM1 bytecode of SWF 7: DoAction blocks, event handlers and the functions they
// define, against a Runtime. The timeline actions and clip operations go to the target's
// HostObject. Entry points never throw: a script that runs away, nests too deep, throws
// without a catch or is malformed ends there with an error, and the interpreter stays
// usable. Entries may nest (a native that runs a script); the runtime's budget of actions and
// bytes (RunBudget) is counted per outermost entry.
class Interpreter {
public:
  explicit Interpreter(Runtime& runtime);
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  Runtime& runtime() { return m_runtime; }

  // Runs a block of actions with target as `this`, the timeline of the scope chain and
  // the object of the timeline actions (a frame script on its clip, a button's actions on
  // the button's parent). The block ends at its End action or its last byte.
  ScriptOutcome runActions(CodeBuffer code, Object* target);
  // Calls a function value (onEnterFrame, onRelease ...) as the player does for events.
  ScriptOutcome callFunction(const Value& function, const Value& thisValue, std::span<const Value> args = {});

  // Runs the body of a script function; ScriptFunction::call comes here. Throws ScriptAbort
  // and ScriptThrow to the caller, as any call inside a script may.
  Value invoke(ScriptFunction& function, const Value& thisValue, std::span<const Value> args);

private:
  class Entry;
  friend class Entry;
  friend class Executor;

  // Runs the actions from start to end; a branch leaving the range ends it and says where
  // to, so that the enclosing range (a With or Try block's) can go on there.
  Flow executeRange(Frame& frame, std::size_t start, std::size_t end);
  void runFrame(Frame& frame, std::size_t start, std::size_t end);
  // The action at pc of a range that ends at end: kept from the frame's body, else decoded
  // (into scratch, unless the body keeps it); a malformed record aborts the script.
  const Action& actionAt(Frame& frame, std::size_t pc, std::size_t end, Action& scratch);

  Runtime& m_runtime;
  std::shared_ptr<KeptActionsBudget> m_keptActions = std::make_shared<KeptActionsBudget>();
  // The frame whose actions run now, so that a call knows its caller; null between runs.
  Frame* m_runningFrame = nullptr;
};

// Keeps a code buffer from raw bytes.
inline CodeBuffer makeCode(std::vector<std::uint8_t> bytes) {
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

}  // namespace quindra::avm1
