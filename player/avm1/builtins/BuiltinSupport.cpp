/*
 * Unwraps a boxed `this`; a primitive, or an object that wraps none, comes back as it is.
 */
#include "player/avm1/builtins/BuiltinSupport.h"

#include "player/avm1/Object.h"

namespace quindra::avm1 {

Value unboxedThis(const Value& thisValue) {
  if (Object* object = thisValue.objectOrNull()) {
    if (auto primitive = object->wrappedPrimitive()) return *primitive;
  }
  return thisValue;
}

}  // namespace quindra::avm1
