#pragma once

#include "player/avm1/Value.h"

namespace quindra::avm1 {

// `this` of a method of Number, String or Boolean: the primitive itself, or the one a boxed
// object wraps.
Value unboxedThis(const Value& thisValue);

}  // namespace quindra::avm1
