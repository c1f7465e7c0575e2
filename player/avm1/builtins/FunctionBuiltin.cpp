#include <vector>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/builtins/Builtins.h"

namespace quindra::avm1 {
namespace {

// call and apply with no object, or undefined or null, run the function on the global object.
Value thisArgument(Runtime& runtime, std::span<const Value> args) {
  const Value& given = argumentAt(args, 0);
  return given.isNullish() ? Value::object(runtime.global()) : given;
}

const NativeMethod kFunctionMethods[] = {
    {"call", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      const std::span<const Value> rest = args.empty() ? args : args.subspan(1);
      return rt.call(self, thisArgument(rt, args), rest);
    }},
    {"apply", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      std::vector<Value> forwarded;
      if (const auto* array = dynamic_cast<const ArrayObject*>(argumentAt(args, 1).objectOrNull())) {
        // Forwarding is walking every element, as pushing them would be.
        rt.spendWork(array->elements().size());
        forwarded = array->elements();
      }
      return rt.call(self, thisArgument(rt, args), forwarded);
    }},
};

}  // namespace

void installFunctionBuiltins(Runtime& runtime) {
  // ActionScript 1 and 2 cannot build functions from text: Function() gives undefined.
  installClass(runtime, {.name = "Function",
                         .prototype = runtime.functionPrototype(),
                         .call = [](Runtime&, const Value&, std::span<const Value>) { return Value::undefined(); },
                         .methods = kFunctionMethods});
}

}  // namespace quindra::avm1
