#include "player/avm1/Conversions.h"

#include <cmath>
#include <limits>

#include "player/avm1/NumberText.h"
#include "player/avm1/Object.h"
#include "player/avm1/Runtime.h"

namespace quindra::avm1 {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// What an object converts to as a string when its toString is no function or gives an object.
constexpr std::string_view kUnconvertibleObject = "[type Object]";
// A conversion's call of valueOf or toString counts as an action of its own, whatever the
// method runs inside: a native join does no action at all.
constexpr std::uint64_t kConversionCallWork = 1;

bool isPrimitive(const Value& value) { return !value.isObject(); }

// The result of the object's method when it is a function; nullopt when it is none.
std::optional<Value> methodResult(Runtime& runtime, const Value& object, std::string_view method) {
  const Value function = runtime.getMember(object, method);
  if (!function.isObject() || !function.asObject()->isCallable()) return std::nullopt;
  runtime.spendWork(kConversionCallWork);
  return runtime.call(function, object, {});
}

}  // namespace

Value toPrimitive(Runtime& runtime, const Value& value, PrimitiveHint hint) {
  if (isPrimitive(value)) return value;
  Object* object = value.asObject();
  if (auto intrinsic = object->intrinsicString()) return Value::string(std::move(*intrinsic));
  if (hint == PrimitiveHint::Number) return methodResult(runtime, value, "valueOf").value_or(Value::undefined());
  const auto text = methodResult(runtime, value, "toString");
  if (!text || !isPrimitive(*text)) return Value::string(std::string(kUnconvertibleObject));
  return *text;
}

double toNumber(Runtime& runtime, const Value& value) {
  switch (value.type()) {
    case ValueType::Undefined:
    case ValueType::Null:
      return runtime.rules().hasSwf7Conversions() ? kNaN : 0;
    case ValueType::Boolean:
      return value.asBoolean() ? 1 : 0;
    case ValueType::Number:
      return value.asNumber();
    case ValueType::String:
      return stringToNumber(value.asString(), runtime.rules());
    case ValueType::Object: {
      const Value primitive = toPrimitive(runtime, value, PrimitiveHint::Number);
      return primitive.isObject() ? kNaN : toNumber(runtime, primitive);
    }
  }
  return kNaN;
}

std::string toString(Runtime& runtime, const Value& value) {
  switch (value.type()) {
    case ValueType::Undefined:
      return runtime.rules().hasSwf7Conversions() ? "undefined" : "";
    case ValueType::Null:
      return "null";
    case ValueType::Boolean:
      if (!runtime.rules().hasBooleanText()) return value.asBoolean() ? "1" : "0";
      return value.asBoolean() ? "true" : "false";
    case ValueType::Number:
      return numberToString(value.asNumber());
    case ValueType::String:
      return value.asString();
    case ValueType::Object:
      return toString(runtime, toPrimitive(runtime, value, PrimitiveHint::String));
  }
  return {};
}

bool toBoolean(Runtime& runtime, const Value& value) {
  if (value.isString() && !runtime.rules().hasSwf7Conversions()) {
    const double number = stringToNumber(value.asString(), runtime.rules());
    return number != 0 && !std::isnan(number);
  }
  return toBoolean(value);
}

bool toBoolean(const Value& value) {
  switch (value.type()) {
    case ValueType::Undefined:
    case ValueType::Null:
      return false;
    case ValueType::Boolean:
      return value.asBoolean();
    case ValueType::Number:
      return value.asNumber() != 0 && !std::isnan(value.asNumber());
    case ValueType::String:
      return !value.asString().empty();
    case ValueType::Object:
      return true;
  }
  return false;
}

std::int32_t toInt32(Runtime& runtime, const Value& value) { return doubleToInt32(toNumber(runtime, value)); }

std::uint32_t toUint32(Runtime& runtime, const Value& value) { return doubleToUint32(toNumber(runtime, value)); }

double toInteger(Runtime& runtime, const Value& value) {
  const double number = toNumber(runtime, value);
  if (std::isnan(number)) return 0;
  return std::trunc(number);
}

}  // namespace quindra::avm1
