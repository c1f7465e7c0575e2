// Calls and functions: CallFunction, CallMethod, NewObject, NewMethod, Return,
// DefineFunction, DefineFunction2, and the class actions InstanceOf, CastOp, ImplementsOp,
// Extends.
#include "player/avm1/Executor.h"

#include "player/avm1/Conversions.h"
#include "player/avm1/SuperObject.h"

namespace quindra::avm1 {
namespace {

constexpr std::string_view kPrototype = "prototype";
constexpr std::string_view kConstructor = "constructor";
constexpr std::string_view kHiddenConstructor = "__constructor__";

void pushCallResult(Executor& x, const Value& function, const Value& thisValue, const std::vector<Value>& args) {
  x.push(x.runtime().call(function, thisValue, args));
}

// The function runs its body in the scope chain it was defined in, with the constant pool
// then in force.
Value defineFunction(Runtime& runtime, Interpreter& interpreter, const Frame& frame, std::size_t bodyStart,
                     std::size_t bodyEnd, FunctionSignature signature) {
  DefinitionScope scope{frame.scope, frame.timelineIndex, frame.constants};
  auto* function = runtime.make<ScriptFunction>(runtime.functionPrototype(), interpreter, frame.code, bodyStart,
                                                bodyEnd, std::move(signature), std::move(scope));
  Object* prototype = runtime.newObject();
  prototype->define(kConstructor, Value::object(function));
  function->define(kPrototype, Value::object(prototype));
  return Value::object(function);
}

}  // namespace

void Executor::callAction(ActionStep& step) {
  const Action& action = step.action;
  Runtime& rt = m_runtime;
  switch (action.code) {
    case ActionCode::CallFunction: {
      const std::string name = popString();
      const std::vector<Value> args = popArguments();
      // A plain call's `this` is the object the name was found on; a function found among
      // a call's locals gets the global object.
      const Resolved function = resolveVariable(name);
      Object* holder = function.holder;
      if (!holder || dynamic_cast<const ActivationObject*>(holder)) holder = rt.global();
      pushCallResult(*this, function.value, Value::object(holder), args);
      return;
    }
    case ActionCode::CallMethod: {
      const Value nameValue = pop();
      const Value object = pop();
      const std::vector<Value> args = popArguments();
      const std::string name = nameValue.isUndefined() ? std::string() : toString(rt, nameValue);
      auto* super = dynamic_cast<SuperObject*>(object.objectOrNull());
      if (super && !name.empty()) {
        // A method reached through super runs on this function's `this`.
        const Value method = rt.getMember(object, name);
        push(rt.callWithSuperHome(method, super->thisValue(), args, super->holderOf(rt, name)));
      } else if (name.empty()) {
        pushCallResult(*this, object, Value::undefined(), args);
      } else {
        pushCallResult(*this, rt.getMember(object, name), object, args);
      }
      return;
    }
    case ActionCode::NewObject: {
      const std::string name = popString();
      const std::vector<Value> args = popArguments();
      push(Value::object(rt.construct(getVariable(name), args)));
      return;
    }
    case ActionCode::NewMethod: {
      const Value nameValue = pop();
      const Value object = pop();
      const std::vector<Value> args = popArguments();
      const std::string name = nameValue.isUndefined() ? std::string() : toString(rt, nameValue);
      const Value constructor = name.empty() ? object : rt.getMember(object, name);
      Object* made = rt.construct(constructor, args);
      push(made ? Value::object(made) : Value::undefined());
      return;
    }
    case ActionCode::Return:
      m_frame.returnValue = pop();
      step.flow.kind = Flow::Return;
      return;
    case ActionCode::DefineFunction:
    case ActionCode::DefineFunction2: {
      FunctionSignature signature;
      std::string name;
      std::size_t codeSize = 0;
      if (const auto* ops = std::get_if<DefineFunctionOperands>(&action.operands)) {
        name = ops->name;
        codeSize = ops->codeSize;
        for (const std::string& parameter : ops->parameters) signature.parameters.push_back({0, parameter});
      } else {
        const auto& ops2 = std::get<DefineFunction2Operands>(action.operands);
        name = ops2.name;
        codeSize = ops2.codeSize;
        signature.registered = true;
        signature.registerCount = ops2.registerCount;
        signature.flags = ops2.flags;
        for (const auto& parameter : ops2.parameters) {
          signature.parameters.push_back({parameter.registerNumber, parameter.name});
        }
      }
      const std::size_t bodyEnd = step.blockEnd(codeSize);
      const Value function = defineFunction(rt, m_interpreter, m_frame, step.next, bodyEnd, std::move(signature));
      step.next = bodyEnd;
      if (name.empty()) {
        push(function);
      } else {
        defineLocal(name, function);
      }
      return;
    }
    case ActionCode::InstanceOf: {
      const Value constructor = pop();
      Object* object = pop().objectOrNull();
      push(Value::boolean(rt.isInstanceOf(object, constructor)));
      return;
    }
    case ActionCode::CastOp: {
      const Value object = pop();
      const Value constructor = pop();
      push(rt.isInstanceOf(object.objectOrNull(), constructor) ? object : Value::null());
      return;
    }
    case ActionCode::ImplementsOp: {
      Object* prototype = rt.getMember(pop(), kPrototype).objectOrNull();
      const std::size_t count = popCount();
      std::vector<Object*> interfaces;
      for (std::size_t i = 0; i < count; ++i) {
        if (Object* implemented = rt.getMember(pop(), kPrototype).objectOrNull()) interfaces.push_back(implemented);
      }
      if (prototype) prototype->setInterfaces(std::move(interfaces));
      return;
    }
    case ActionCode::Extends: {
      const Value superclass = pop();
      const Value subclass = pop();
      Object* prototype = rt.make<Object>(rt.getMember(superclass, kPrototype).objectOrNull());
      prototype->define(kHiddenConstructor, superclass);
      rt.setMember(subclass, kPrototype, Value::object(prototype));
      return;
    }
    default:
      misdispatched(action, "call");
  }
}

}  // namespace quindra::avm1
