/*
 * Installs the script Boolean class: called as a function it converts its argument to a primitive,
 * and with new it wraps that primitive in a BoxedPrimitive. Both go through toBoolean, and the
 * methods read the value back through unboxedThis, so they work alike on primitives and boxed
 * values.
 */
#include "player/avm1/BoxedPrimitive.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/builtins/Builtins.h"
#include "player/avm1/builtins/BuiltinSupport.h"

namespace quindra::avm1 {
namespace {

const NativeMethod kBooleanMethods[] = {
    {"toString", [](Runtime&, const Value& self, std::span<const Value>) {
      const Value primitive = unboxedThis(self);
      // A `this` that holds no boolean reads as false, here and in valueOf; the type test must
      // come before asBoolean.
      return Value::string(primitive.isBoolean() && primitive.asBoolean() ? "true" : "false");
    }},
    {"valueOf", [](Runtime&, const Value& self, std::span<const Value>) {
      const Value primitive = unboxedThis(self);
      return Value::boolean(primitive.isBoolean() && primitive.asBoolean());
    }},
};

}  // namespace

void installBooleanBuiltins(Runtime& runtime) {
  installClass(runtime, {.name = "Boolean",
                         .prototype = runtime.booleanPrototype(),
                         .call = [](Runtime& rt, const Value&, std::span<const Value> args) {
                           return Value::boolean(toBoolean(rt, argumentAt(args, 0)));
                         },
                         .construct = [](Runtime& rt, std::span<const Value> args) -> Object* {
                           return rt.make<BoxedPrimitive>(rt.booleanPrototype(),
                                                          Value::boolean(toBoolean(rt, argumentAt(args, 0))));
                         },
                         .methods = kBooleanMethods});
}

}  // namespace quindra::avm1
