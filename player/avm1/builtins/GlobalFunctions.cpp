/*
 * Defines the constants and functions that scripts reach without naming an object. Most functions
 * convert their arguments with the runtime's rules, hand them to a helper or to the runtime, and
 * wrap the answer as a script value. ASnative instead looks up a Math method by number, which
 * relies on Math being present on the global object when it is called. ASSetPropFlags works on
 * property flags directly, using flagTargets to turn its names argument into a list.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/NumberText.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/UrlEncoding.h"
#include "player/avm1/builtins/Builtins.h"
#include "player/avm1/builtins/PlayerVersion.h"

namespace quindra::avm1 {
namespace {

// The names ASSetPropFlags applies to: null for all own properties, an array of names, or
// a string of names separated by commas.
std::vector<std::string> flagTargets(Runtime& runtime, Object& object, const Value& names) {
  std::vector<std::string> result;
  // The null test comes before any conversion to text, which would otherwise make null a name to
  // look for.
  if (names.isNull()) return object.properties().allNames();
  if (const auto* array = dynamic_cast<const ArrayObject*>(names.objectOrNull())) {
    // The walk is charged to the script before it starts, as its length is the script's choice.
    runtime.spendWork(array->elements().size());
    for (const Value& name : array->elements()) result.push_back(toString(runtime, name));
    return result;
  }
  const std::string list = toString(runtime, names);
  std::size_t start = 0;
  while (start <= list.size()) {
    const auto comma = list.find(',', start);
    const auto end = comma == std::string::npos ? list.size() : comma;
    // Empty pieces are dropped, while spaces stay part of a name: "a,,b" gives "a" and "b", and an
    // empty list gives no names.
    if (end > start) result.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

// ASnative's table number for Math, and its functions in index order.
constexpr double kMathTable = 200;
// The position in this array is the index a script passes, so the order must not change: 0 is abs
// and 17 is pow.
constexpr std::string_view kMathByIndex[] = {"abs",  "min",  "max",  "sin",    "cos",   "atan2", "tan",
                                             "exp",  "log",  "sqrt", "round",  "random", "floor", "ceil",
                                             "atan", "asin", "acos", "pow"};

const NativeConstant kGlobalConstants[] = {
    {"NaN", Value::number(std::numeric_limits<double>::quiet_NaN())},
    {"Infinity", Value::number(std::numeric_limits<double>::infinity())},
};

const NativeMethod kGlobalFunctions[] = {
    {"trace", [](Runtime& rt, const Value&, std::span<const Value> args) {
      rt.trace(toString(rt, argumentAt(args, 0)));
      return Value::undefined();
    }},
    {"isNaN", [](Runtime& rt, const Value&, std::span<const Value> args) {
      return Value::boolean(std::isnan(toNumber(rt, argumentAt(args, 0))));
    }},
    {"isFinite", [](Runtime& rt, const Value&, std::span<const Value> args) {
      return Value::boolean(std::isfinite(toNumber(rt, argumentAt(args, 0))));
    }},
    {"parseInt", [](Runtime& rt, const Value&, std::span<const Value> args) {
      const Value& radix = argumentAt(args, 1);
      // Base 0 tells parseIntPrefix that no radix was given.
      const int base = radix.isUndefined() ? 0 : static_cast<int>(toInteger(rt, radix));
      return Value::number(parseIntPrefix(toString(rt, argumentAt(args, 0)), base));
    }},
    {"parseFloat", [](Runtime& rt, const Value&, std::span<const Value> args) {
      return Value::number(parseFloatPrefix(toString(rt, argumentAt(args, 0))));
    }},
    {"getTimer", [](Runtime& rt, const Value&, std::span<const Value>) {
      return Value::number(rt.timerMilliseconds());
    }},
    {"escape", [](Runtime& rt, const Value&, std::span<const Value> args) {
      std::string out = escapeText(toString(rt, argumentAt(args, 0)));
      // Escaping can make the text longer than its source, so the limit is checked on the result.
      rt.checkStringLength(out.size());
      return Value::string(std::move(out));
    }},
    {"unescape", [](Runtime& rt, const Value&, std::span<const Value> args) {
      return Value::string(unescapeText(toString(rt, argumentAt(args, 0))));
    }},
    {"getVersion", [](Runtime&, const Value&, std::span<const Value>) {
      return Value::string(std::string(kPlayerVersion));
    }},
    // Frames are drawn whole after every event anyway.
    {"updateAfterEvent", [](Runtime&, const Value&, std::span<const Value>) { return Value::undefined(); }},
    // The player's native functions by table and index; only Math's are known here.
    {"ASnative", [](Runtime& rt, const Value&, std::span<const Value> args) {
      const double table = toInteger(rt, argumentAt(args, 0));
      const double index = toInteger(rt, argumentAt(args, 1));
      // The range is checked while index is still a double, because the cast to an array position
      // below is only defined for values that fit.
      if (table != kMathTable || index < 0 || index >= static_cast<double>(std::size(kMathByIndex))) {
        return Value::undefined();
      }
      // Math is looked up at each call, so a script that has replaced one of its methods gets the
      // replacement.
      const Value math = rt.getMember(Value::object(rt.global()), "Math");
      return rt.getMember(math, kMathByIndex[static_cast<std::size_t>(index)]);
    }},
    {"ASSetPropFlags", [](Runtime& rt, const Value&, std::span<const Value> args) {
      Object* object = argumentAt(args, 0).objectOrNull();
      if (!object) return Value::undefined();
      // Flags are one byte wide, so only the low eight bits of the number count.
      const auto set = static_cast<std::uint8_t>(toUint32(rt, argumentAt(args, 2)));
      const auto clear = static_cast<std::uint8_t>(toUint32(rt, argumentAt(args, 3)));
      // Bits are cleared before others are set, so a bit in both masks ends up set: flags 3 with
      // clear 1 and set 4 become 6.
      const auto changed = [&](std::uint8_t flags) { return static_cast<std::uint8_t>((flags & ~clear) | set); };
      const Value names = argumentAt(args, 1);
      // The flags of the prototype link are held apart from the property table, so the null form
      // changes them here as well as walking the properties.
      if (names.isNull()) object->setPrototypeFlags(changed(object->prototypeFlags()));
      for (const std::string& name : flagTargets(rt, *object, names)) {
        if (rt.namesMatch(name, "__proto__")) object->setPrototypeFlags(changed(object->prototypeFlags()));
        // Names the object has no property for are passed over, and none is created. The slot's
        // value is left alone.
        if (auto* slot = object->properties().find(name)) slot->flags = changed(slot->flags);
      }
      return Value::undefined();
    }},
};

}  // namespace

void installGlobalFunctions(Runtime& runtime) {
  defineConstants(runtime.global(), kGlobalConstants);
  defineMethods(runtime, runtime.global(), kGlobalFunctions);
}

}  // namespace quindra::avm1
