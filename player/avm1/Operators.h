#pragma once

#include <string_view>

#include "player/avm1/Value.h"

namespace quindra::avm1 {

class Runtime;

// The typed operators of SWF 5 to 7.

// Add2 (+): both operands to primitives; if either is a string the two are joined as
// strings, else added as numbers.
Value add2(Runtime& runtime, const Value& a, const Value& b);
// Less2 (a < b) and Greater (a > b): primitives first; two strings compare by UTF-16 code
// units, anything else as numbers. A NaN on either side gives undefined, not false; an
// object whose valueOf gives no primitive gives false.
Value less2(Runtime& runtime, const Value& a, const Value& b);
Value greater(Runtime& runtime, const Value& a, const Value& b);
// Equals2 (==): ECMA-262's abstract equality. undefined and null equal each other and
// nothing else; a number and a string compare as numbers; a boolean compares as 0 or 1;
// an object and a primitive compare by the object's primitive (never equal when valueOf
// gives an object); objects by identity; two NaN numbers are equal.
bool equals2(Runtime& runtime, const Value& a, const Value& b);
// StrictEquals (===): same type and same value (objects: the same object); the player
// holds NaN equal to itself here too.
bool strictEquals(const Value& a, const Value& b);
// TypeOf: "undefined", "null", "boolean", "number", "string", "object", "function",
// "movieclip".
std::string_view typeOf(const Value& value);

}  // namespace quindra::avm1
