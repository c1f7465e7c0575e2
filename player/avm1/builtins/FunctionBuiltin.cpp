#include <vector>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/builtins/Builtins.h"
#include "player/avm1/builtins/BuiltinSupport.h"

namespace quindra::avm1 {

void installFunctionBuiltins(Runtime& runtime) {
  Object* prototype = runtime.functionPrototype();
  // ActionScript 1 and 2 cannot build functions from text: Function() gives undefined.
  installClass(runtime, "Function", prototype,
               [](Runtime&, const Value&, std::span<const Value>) { return Value::undefined(); });

  runtime.defineMethod(prototype, "call", [](Runtime& rt, const Value& self, std::span<const Value> args) {
    const std::span<const Value> rest = args.empty() ? args : args.subspan(1);
    return rt.call(self, argumentAt(args, 0), rest);
  });
  runtime.defineMethod(prototype, "apply", [](Runtime& rt, const Value& self, std::span<const Value> args) {
    std::vector<Value> forwarded;
    if (const auto* array = dynamic_cast<const ArrayObject*>(argumentAt(args, 1).objectOrNull())) {
      // Forwarding is walking every element, as pushing them would be.
      rt.spendWork(array->elements().size());
      forwarded = array->elements();
    }
    return rt.call(self, argumentAt(args, 0), forwarded);
  });
}

}  // namespace quindra::avm1
