// The stack, the registers and the constant pool: Push, Pop, PushDuplicate, StackSwap,
// StoreRegister, ConstantPool.
#include "player/avm1/Executor.h"

namespace quindra::avm1 {
namespace {

Value constant(const Frame& frame, std::size_t index) {
  if (!frame.constants || index >= frame.constants->size()) return Value::undefined();
  return Value::string((*frame.constants)[index]);
}

Value pushValue(const Frame& frame, const PushValue& value) {
  return std::visit(
      Overloaded{
          [](const std::string& s) { return Value::string(s); },
          [](float x) { return Value::number(x); },
          [](const Null&) { return Value::null(); },
          [](const Undefined&) { return Value::undefined(); },
          [&frame](const RegisterRef& r) {
            return r.number < frame.registers.size() ? frame.registers[r.number] : Value::undefined();
          },
          [](bool b) { return Value::boolean(b); },
          [](double d) { return Value::number(d); },
          [](std::int32_t i) { return Value::number(i); },
          [&frame](const Constant8& c) { return constant(frame, c.index); },
          [&frame](const Constant16& c) { return constant(frame, c.index); },
      },
      value);
}

}  // namespace

void Executor::stackAction(ActionStep& step) {
  const Action& action = step.action;
  switch (action.code) {
    case ActionCode::Push: {
      const auto& values = std::get<PushOperands>(action.operands).values;
      // One record may carry thousands of values: each beyond the first counts as an action.
      if (values.size() > 1) m_runtime.spendWork(values.size() - 1);
      for (const PushValue& value : values) push(pushValue(m_frame, value));
      return;
    }
    case ActionCode::Pop:
      pop();
      return;
    case ActionCode::PushDuplicate: {
      Value top = pop();
      push(top);
      push(std::move(top));
      return;
    }
    case ActionCode::StackSwap: {
      Value b = pop();
      Value a = pop();
      push(std::move(b));
      push(std::move(a));
      return;
    }
    case ActionCode::StoreRegister: {
      Value top = m_frame.stack.empty() ? Value::undefined() : m_frame.stack.back();
      if (top.isString()) m_runtime.spendBytes(top.asString().size());
      setRegister(std::get<StoreRegisterOperands>(action.operands).number, std::move(top));
      return;
    }
    case ActionCode::ConstantPool:
      m_frame.constants =
          std::make_shared<const std::vector<std::string>>(std::get<ConstantPoolOperands>(action.operands).constants);
      return;
    default:
      misdispatched(action, "stack");
  }
}

}  // namespace quindra::avm1
