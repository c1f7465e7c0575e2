#include "player/avm1/Conversions.h"

#include <cmath>
#include <limits>

#include "player/avm1/NumberText.h"
#include "player/avm1/Object.h"
#include "player/avm1/Runtime.h"

namespace quindra::avm1 {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// What an object converts to when neither valueOf nor toString gives a primitive.
constexpr std::string_view kUnconvertibleObject = "[type Object]";
// A conversion's call of valueOf or toString counts as an action of its own, whatever the
// method runs inside: a native join does no action at all.
constexpr std::uint64_t kConversionCallWork = 1;

bool isPrimitive(const Value& value) { return !value.isObject(); }

// Calls the method when the object has a callable one; nullopt when it has none or its
// result is not a primitive.
std::optional<Value> primitiveFromMethod(Runtime& runtime, const Value& object, std::string_view method) {
  const Value function = runtime.getMember(object, method);
  if (!function.isObject() || !function.asObject()->isCallable()) return std::nullopt;
  runtime.spendWork(kConversionCallWork);
  Value result = runtime.call(function, object, {});
  if (isPrimitive(result)) return result;
  return std::nullopt;
}

}  // namespace

Value toPrimitive(Runtime& runtime, const Value& value, PrimitiveHint hint) {
  if (isPrimitive(value)) return value;
  Object* object = value.asObject();
  if (auto intrinsic = object->intrinsicString()) return Value::string(std::move(*intrinsic));
  const std::string_view first = hint == PrimitiveHint::Number ? "valueOf" : "toString";
  const std::string_view second = hint == PrimitiveHint::Number ? "toString" : "valueOf";
  if (auto result = primitiveFromMethod(runtime, value, first)) return *result;
  if (auto result = primitiveFromMethod(runtime, value, second)) return *result;
  return Value::string(std::string(kUnconvertibleObject));
}

double toNumber(Runtime& runtime, const Value& value) {
  switch (value.type()) {
    case ValueType::Undefined:
    case ValueType::Null:
      return kNaN;
    case ValueType::Boolean:
      return value.asBoolean() ? 1 : 0;
    case ValueType::Number:
      return value.asNumber();
    case ValueType::String:
      return stringToNumber(value.asString());
    case ValueType::Object:
      return toNumber(runtime, toPrimitive(runtime, value, PrimitiveHint::Number));
  }
  return kNaN;
}

std::string toString(Runtime& runtime, const Value& value) {
  switch (value.type()) {
    case ValueType::Undefined:
      return "undefined";
    case ValueType::Null:
      return "null";
    case ValueType::Boolean:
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
