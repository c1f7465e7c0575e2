// Variables, members and properties, and the literals that make objects: GetVariable,
// SetVariable, DefineLocal, Delete, GetMember, SetMember, GetProperty, SetProperty,
// TargetPath, Enumerate, InitArray, InitObject.
#include "player/avm1/Executor.h"

#include "player/avm1/ArrayObject.h"
#include "player/avm1/PropertyIndex.h"

namespace quindra::avm1 {
namespace {

// delete name: from the innermost scope that has the name as its own.
bool deleteVariable(Runtime& runtime, const Frame& frame, std::string_view name) {
  for (auto it = frame.scope.rbegin(); it != frame.scope.rend(); ++it) {
    if ((*it)->getOwn(runtime, name)) return runtime.deleteMember(Value::object(*it), name);
  }
  return false;
}

}  // namespace

void Executor::variableAction(ActionStep& step) {
  const Action& action = step.action;
  Runtime& rt = m_runtime;
  switch (action.code) {
    case ActionCode::GetVariable:
      push(getVariable(popString()));
      return;
    case ActionCode::SetVariable: {
      const Value value = pop();
      setVariable(popString(), value);
      return;
    }
    case ActionCode::DefineLocal: {
      const Value value = pop();
      defineLocal(popString(), value);
      return;
    }
    case ActionCode::DefineLocal2: {
      const std::string name = popString();
      Object* holder = m_frame.activation ? m_frame.activation : timeline();
      if (!holder->getOwn(rt, name)) rt.setMember(Value::object(holder), name, Value::undefined());
      return;
    }
    case ActionCode::Delete: {
      const std::string name = popString();
      push(Value::boolean(rt.deleteMember(pop(), name)));
      return;
    }
    case ActionCode::Delete2:
      push(Value::boolean(deleteVariable(rt, m_frame, popString())));
      return;
    case ActionCode::GetMember: {
      const std::string name = popString();
      push(rt.getMember(pop(), name));
      return;
    }
    case ActionCode::SetMember: {
      const Value value = pop();
      const std::string name = popString();
      rt.setMember(pop(), name, value);
      return;
    }
    case ActionCode::GetProperty: {
      const std::string_view name = indexedPropertyName(popNumber());
      Object* target = targetFromValue(pop());
      push(target && !name.empty() ? rt.getMember(Value::object(target), name) : Value::undefined());
      return;
    }
    case ActionCode::SetProperty: {
      const Value value = pop();
      const std::string_view name = indexedPropertyName(popNumber());
      Object* target = targetFromValue(pop());
      if (target && !name.empty()) rt.setMember(Value::object(target), name, value);
      return;
    }
    case ActionCode::TargetPath: {
      Object* object = pop().objectOrNull();
      auto text = object && hostOf(object) ? object->intrinsicString() : std::nullopt;
      push(text ? Value::string(std::move(*text)) : Value::undefined());
      return;
    }
    case ActionCode::Enumerate:
    case ActionCode::Enumerate2: {
      const Value object = action.code == ActionCode::Enumerate ? getVariable(popString()) : pop();
      const std::vector<std::string> names = rt.enumerate(object);
      push(Value::null());  // the end marker the for..in loop tests for
      for (auto it = names.rbegin(); it != names.rend(); ++it) push(Value::string(*it));
      return;
    }
    case ActionCode::InitArray: {
      const std::size_t count = popCount();
      std::vector<Value> elements;
      elements.reserve(count);
      for (std::size_t i = 0; i < count; ++i) elements.push_back(pop());
      push(Value::object(rt.newArray(std::move(elements))));
      return;
    }
    case ActionCode::InitObject: {
      const std::size_t count = popCount(2);
      Object* object = rt.newObject();
      for (std::size_t i = 0; i < count; ++i) {
        const Value value = pop();
        rt.setMember(Value::object(object), popString(), value);
      }
      push(Value::object(object));
      return;
    }
    default:
      misdispatched(action, "variable");
  }
}

}  // namespace quindra::avm1
