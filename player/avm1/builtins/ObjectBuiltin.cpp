#include "player/avm1/BoxedPrimitive.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/builtins/Builtins.h"

namespace quindra::avm1 {
namespace {

// Object(v) and new Object(v): an object stays itself, a primitive is boxed, undefined
// and null give a new empty object.
Object* objectFor(Runtime& runtime, const Value& value) {
  switch (value.type()) {
    case ValueType::Object:
      return value.asObject();
    case ValueType::String:
      return runtime.make<BoxedPrimitive>(runtime.stringPrototype(), value);
    case ValueType::Number:
      return runtime.make<BoxedPrimitive>(runtime.numberPrototype(), value);
    case ValueType::Boolean:
      return runtime.make<BoxedPrimitive>(runtime.booleanPrototype(), value);
    default:
      return runtime.newObject();
  }
}

const NativeMethod kObjectMethods[] = {
    {"toString", [](Runtime&, const Value&, std::span<const Value>) { return Value::string("[object Object]"); }},
    {"valueOf", [](Runtime&, const Value& self, std::span<const Value>) { return self; }},
    {"hasOwnProperty", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      Object* object = self.objectOrNull();
      return Value::boolean(object && object->getOwn(rt, toString(rt, argumentAt(args, 0))).has_value());
    }},
    {"isPrototypeOf", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      return Value::boolean(rt.inheritsFrom(argumentAt(args, 0).objectOrNull(), self.objectOrNull()));
    }},
    {"propertyIsEnumerable", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      Object* object = self.objectOrNull();
      if (!object) return Value::boolean(false);
      const auto* slot = object->properties().find(toString(rt, argumentAt(args, 0)));
      return Value::boolean(slot && !(slot->flags & kDontEnum));
    }},
};

}  // namespace

void installObjectBuiltins(Runtime& runtime) {
  installClass(runtime, {.name = "Object",
                         .prototype = runtime.objectPrototype(),
                         .call = [](Runtime& rt, const Value&, std::span<const Value> args) {
                           return Value::object(objectFor(rt, argumentAt(args, 0)));
                         },
                         .construct = [](Runtime& rt, std::span<const Value> args) {
                           return objectFor(rt, argumentAt(args, 0));
                         },
                         .methods = kObjectMethods});
}

}  // namespace quindra::avm1
