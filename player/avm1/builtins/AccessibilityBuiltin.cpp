// Accessibility: no screen reader is ever told through it, so it is never active.
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/builtins/Builtins.h"

namespace quindra::avm1 {
namespace {

const NativeMethod kAccessibilityMethods[] = {
    {"isActive", [](Runtime&, const Value&, std::span<const Value>) { return Value::boolean(false); }},
    {"updateProperties", [](Runtime&, const Value&, std::span<const Value>) { return Value::undefined(); }},
};

}  // namespace

void installAccessibility(Runtime& runtime) {
  Object* accessibility = runtime.newObject();
  defineMethods(runtime, accessibility, kAccessibilityMethods);
  runtime.global()->define("Accessibility", Value::object(accessibility));
}

}  // namespace quindra::avm1
