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

// propertyIsEnumerable is offered to SWF 7 movies only.
constexpr std::uint8_t kPropertyIsEnumerableVersion = 7;

bool isFunction(const Value& value) { return value.isObject() && value.asObject()->isCallable(); }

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
    // addProperty(name, getter, setter): false without a name or a getter function; a
    // setter that is no function makes the property read-only.
    {"addProperty", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      Object* object = self.objectOrNull();
      const std::string name = toString(rt, argumentAt(args, 0));
      const Value& getter = argumentAt(args, 1);
      if (!object || name.empty() || !isFunction(getter)) return Value::boolean(false);
      const Value& setter = argumentAt(args, 2);
      object->properties().defineAccessor(name, {getter, isFunction(setter) ? setter : Value::undefined()});
      return Value::boolean(true);
    }},
    // watch(name, callback, userData): false when callback is no function.
    {"watch", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      Object* object = self.objectOrNull();
      const Value& callback = argumentAt(args, 1);
      if (!object || !isFunction(callback)) return Value::boolean(false);
      object->watch(rt, {toString(rt, argumentAt(args, 0)), callback, argumentAt(args, 2)});
      return Value::boolean(true);
    }},
    {"unwatch", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      Object* object = self.objectOrNull();
      return Value::boolean(object && object->unwatch(rt, toString(rt, argumentAt(args, 0))));
    }},
    {"propertyIsEnumerable", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      Object* object = self.objectOrNull();
      if (!object) return Value::boolean(false);
      const auto* slot = object->properties().find(toString(rt, argumentAt(args, 0)));
      return Value::boolean(slot && !(slot->flags & kDontEnum));
    }, kDontEnum, kPropertyIsEnumerableVersion},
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
