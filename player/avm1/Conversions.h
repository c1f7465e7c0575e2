#pragma once

#include <cstdint>
#include <string>

#include "player/avm1/Value.h"

namespace quindra::avm1 {

class Runtime;

// Which method ToPrimitive asks an object first: valueOf for Number, toString for String.
enum class PrimitiveHint { Number, String };

// The conversions, by the rules of the runtime's SWF version (ECMA-262 with the player's own):
//   ToPrimitive: an object's valueOf (Number hint) or toString (String hint) when it is a
//              function, and its result even when that is an object; undefined when valueOf
//              is no function, "[type Object]" when toString is none. Clips and functions
//              give their own text.
//   ToNumber:  undefined and null NaN (0 before SWF 7), false 0, true 1, strings as
//              stringToNumber reads them for the version, objects through ToPrimitive (NaN
//              when that stays an object).
//   ToString:  "undefined" ("" before SWF 7), "null", "true"/"false" ("1"/"0" in SWF 4),
//              numbers as numberToString prints them, objects through ToPrimitive.
//   ToBoolean: undefined, null, 0, NaN and "" are false; from SWF 7 every other string (even
//              "0" and "false") is true, before a string is true when it reads as a number
//              other than 0; every object is true.
// Conversions of objects call their methods and may end the script (ScriptAbort) or throw
// (ScriptThrow) as any call may.
Value toPrimitive(Runtime& runtime, const Value& value, PrimitiveHint hint = PrimitiveHint::Number);
double toNumber(Runtime& runtime, const Value& value);
std::string toString(Runtime& runtime, const Value& value);
bool toBoolean(Runtime& runtime, const Value& value);
// ToBoolean by the rules of SWF 7, for hosts converting outside any movie's rules.
bool toBoolean(const Value& value);
std::int32_t toInt32(Runtime& runtime, const Value& value);
std::uint32_t toUint32(Runtime& runtime, const Value& value);
// ToInteger: the number truncated towards zero; NaN gives 0.
double toInteger(Runtime& runtime, const Value& value);

}  // namespace quindra::avm1
