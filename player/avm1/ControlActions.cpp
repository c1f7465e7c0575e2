// Control flow: End, Jump, If, and the blocks With and Try, which run their code as ranges
// of their own, and Throw.
#include "player/avm1/Executor.h"

#include <optional>

#include "player/avm1/Conversions.h"

namespace quindra::avm1 {

void Executor::controlAction(ActionStep& step) {
  const Action& action = step.action;
  std::size_t& next = step.next;
  const std::size_t end = step.end;
  Flow& flow = step.flow;
  switch (action.code) {
    case ActionCode::End:
      flow.kind = Flow::Return;
      return;
    case ActionCode::Jump:
      flow = {Flow::Jump, next + static_cast<std::ptrdiff_t>(std::get<BranchOperands>(action.operands).offset)};
      return;
    case ActionCode::If:
      if (toBoolean(m_runtime, pop())) {
        flow = {Flow::Jump, next + static_cast<std::ptrdiff_t>(std::get<BranchOperands>(action.operands).offset)};
      }
      return;
    case ActionCode::With: {
      const std::size_t after = step.blockEnd(std::get<WithOperands>(action.operands).size);
      Object* object = pop().objectOrNull();
      if (object) m_frame.scope.push_back(object);
      Flow inner;
      try {
        inner = m_interpreter.executeRange(m_frame, next, after);
      } catch (...) {
        if (object) m_frame.scope.pop_back();
        throw;
      }
      if (object) m_frame.scope.pop_back();
      step.continueAfter(inner, after);
      return;
    }
    case ActionCode::Try: {
      const auto& ops = std::get<TryOperands>(action.operands);
      const std::size_t tryEnd = step.blockEnd(ops.trySize);
      const std::size_t catchEnd = tryEnd + ops.catchSize;
      const std::size_t finallyEnd = catchEnd + ops.finallySize;
      if (finallyEnd > end) step.blockEnd(ops.trySize + ops.catchSize + ops.finallySize);
      Flow inner;
      std::optional<Value> pending;
      try {
        inner = m_interpreter.executeRange(m_frame, next, tryEnd);
      } catch (const ScriptThrow& thrown) {
        if (ops.hasCatchBlock) {
          std::visit(Overloaded{[&](const std::string& variable) { setVariable(variable, thrown.value()); },
                                [&](const RegisterRef& r) { setRegister(r.number, thrown.value()); }},
                     ops.catchTarget);
          try {
            inner = m_interpreter.executeRange(m_frame, tryEnd, catchEnd);
          } catch (const ScriptThrow& again) {
            pending = again.value();
          }
        } else {
          pending = thrown.value();
        }
      }
      if (ops.hasFinallyBlock) {
        const Flow finallyFlow = m_interpreter.executeRange(m_frame, catchEnd, finallyEnd);
        if (finallyFlow.kind != Flow::Normal) {
          inner = finallyFlow;
          pending.reset();  // a return or branch out of finally drops the throw
        }
      }
      if (pending) throw ScriptThrow(*pending);
      step.continueAfter(inner, finallyEnd);
      return;
    }
    case ActionCode::Throw:
      throw ScriptThrow(pop());
    default:
      misdispatched(action, "control");
  }
}

}  // namespace quindra::avm1
