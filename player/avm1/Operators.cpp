#include "player/avm1/Operators.h"

#include <cmath>

#include "player/avm1/Conversions.h"
#include "player/avm1/Object.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/Utf16.h"

namespace quindra::avm1 {
namespace {

// The abstract relational comparison: a < b as true, false or undefined (NaN). The left
// operand is converted first, as the source order of `a < b` or `a > b` requires.
Value lessThan(Runtime& runtime, const Value& a, const Value& b, bool leftFirst) {
  Value pa, pb;
  if (leftFirst) {
    pa = toPrimitive(runtime, a, PrimitiveHint::Number);
    pb = toPrimitive(runtime, b, PrimitiveHint::Number);
  } else {
    pb = toPrimitive(runtime, b, PrimitiveHint::Number);
    pa = toPrimitive(runtime, a, PrimitiveHint::Number);
  }
  // An object whose valueOf gives no primitive is neither less nor greater than anything.
  if (pa.isObject() || pb.isObject()) return Value::boolean(false);
  if (pa.isString() && pb.isString()) return Value::boolean(compareUtf16(pa.asString(), pb.asString()) < 0);
  const double x = toNumber(runtime, pa);
  const double y = toNumber(runtime, pb);
  if (std::isnan(x) || std::isnan(y)) return Value::undefined();
  return Value::boolean(x < y);
}

}  // namespace

Value add2(Runtime& runtime, const Value& a, const Value& b) {
  const Value pa = toPrimitive(runtime, a, PrimitiveHint::Number);
  const Value pb = toPrimitive(runtime, b, PrimitiveHint::Number);
  if (pa.isString() || pb.isString()) {
    std::string joined = toString(runtime, pa);
    const std::string right = toString(runtime, pb);
    runtime.checkStringLength(joined.size() + right.size());
    joined += right;
    return Value::string(std::move(joined));
  }
  return Value::number(toNumber(runtime, pa) + toNumber(runtime, pb));
}

Value less2(Runtime& runtime, const Value& a, const Value& b) { return lessThan(runtime, a, b, true); }

Value greater(Runtime& runtime, const Value& a, const Value& b) { return lessThan(runtime, b, a, false); }

bool equals2(Runtime& runtime, const Value& a, const Value& b) {
  if (a.type() == b.type()) return strictEquals(a, b);
  if (a.isNullish() && b.isNullish()) return true;
  if (a.isNullish() || b.isNullish()) return false;
  if (a.isBoolean()) return equals2(runtime, Value::number(a.asBoolean() ? 1 : 0), b);
  if (b.isBoolean()) return equals2(runtime, a, Value::number(b.asBoolean() ? 1 : 0));
  if (a.isNumber() && b.isString()) return a.asNumber() == toNumber(runtime, b);
  if (a.isString() && b.isNumber()) return toNumber(runtime, a) == b.asNumber();
  // An object whose valueOf gives an object equals no primitive.
  if (a.isObject()) {
    const Value primitive = toPrimitive(runtime, a, PrimitiveHint::Number);
    return !primitive.isObject() && equals2(runtime, primitive, b);
  }
  if (b.isObject()) {
    const Value primitive = toPrimitive(runtime, b, PrimitiveHint::Number);
    return !primitive.isObject() && equals2(runtime, a, primitive);
  }
  return false;
}

bool strictEquals(const Value& a, const Value& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case ValueType::Undefined:
    case ValueType::Null:
      return true;
    case ValueType::Boolean:
      return a.asBoolean() == b.asBoolean();
    case ValueType::Number:
      // The player holds NaN equal to NaN.
      return a.asNumber() == b.asNumber() || (std::isnan(a.asNumber()) && std::isnan(b.asNumber()));
    case ValueType::String:
      return a.asString() == b.asString();
    case ValueType::Object:
      return a.asObject() == b.asObject();
  }
  return false;
}

std::string_view typeOf(const Value& value) {
  switch (value.type()) {
    case ValueType::Undefined:
      return "undefined";
    case ValueType::Null:
      return "null";
    case ValueType::Boolean:
      return "boolean";
    case ValueType::Number:
      return "number";
    case ValueType::String:
      return "string";
    case ValueType::Object:
      return value.asObject()->typeOf();
  }
  return "undefined";
}

}  // namespace quindra::avm1
