#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/ScriptError.h"
#include "player/avm1/builtins/Builtins.h"

namespace quindra::avm1 {
namespace {

constexpr std::string_view kDefaultSeparator = ",";
// What a built-in pays for each element it walks or moves.
constexpr std::uint64_t kElementWork = 1;

// Walking or moving count elements, as count actions would.
void spendElementWork(Runtime& runtime, std::size_t count) { runtime.spendWork(count * kElementWork); }

ArrayObject* arrayOf(const Value& value) { return dynamic_cast<ArrayObject*>(value.objectOrNull()); }

// new Array(n) makes n empty elements; any other arguments become the elements.
ArrayObject* makeArray(Runtime& runtime, std::span<const Value> args) {
  if (args.size() == 1 && args[0].isNumber()) {
    const double length = args[0].asNumber();
    const bool valid = length >= 0 && std::trunc(length) == length;
    ArrayObject* array = runtime.newArray();
    if (valid) array->resize(runtime, std::min<std::size_t>(static_cast<std::size_t>(std::min(length, 1e18)), kMaxArrayLength));
    return array;
  }
  return runtime.newArray(std::vector<Value>(args.begin(), args.end()));
}

void checkLength(std::size_t length) {
  if (length > kMaxArrayLength) {
    throw ScriptAbort({ScriptErrorKind::ResourceLimit,
                       "an array of " + std::to_string(length) + " elements passes the limit", 0});
  }
}

std::string join(Runtime& runtime, const ArrayObject& array, std::string_view separator) {
  std::string text;
  const auto& elements = array.elements();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    runtime.spendWork(kElementWork);
    if (i > 0) text += separator;
    // Copy first: converting an element may run a script that changes the array.
    const Value element = i < array.elements().size() ? array.elements()[i] : Value::undefined();
    const std::size_t before = text.size();
    text += toString(runtime, element);
    runtime.checkStringLength(text.size());
    runtime.spendBytes(text.size() - before);
  }
  return text;
}

// A relative position as slice and splice read it: negative counts from the end; the
// result lies within 0 to length.
std::size_t relativePosition(Runtime& runtime, const Value& value, std::size_t length, std::size_t fallback) {
  if (value.isUndefined()) return fallback;
  const double position = toInteger(runtime, value);
  const double size = static_cast<double>(length);
  if (position < 0) return static_cast<std::size_t>(std::max(0.0, size + position));
  return static_cast<std::size_t>(std::min(position, size));
}

const NativeMethod kArrayMethods[] = {
    {"push", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      ArrayObject* array = arrayOf(self);
      if (!array) return Value::undefined();
      checkLength(array->elements().size() + args.size());
      rt.spendElements(args);
      array->elements().insert(array->elements().end(), args.begin(), args.end());
      return Value::number(static_cast<double>(array->elements().size()));
    }},
    {"pop", [](Runtime&, const Value& self, std::span<const Value>) {
      ArrayObject* array = arrayOf(self);
      if (!array || array->elements().empty()) return Value::undefined();
      Value last = array->elements().back();
      array->elements().pop_back();
      return last;
    }},
    {"shift", [](Runtime& rt, const Value& self, std::span<const Value>) {
      ArrayObject* array = arrayOf(self);
      if (!array || array->elements().empty()) return Value::undefined();
      spendElementWork(rt, array->elements().size());
      Value first = array->elements().front();
      array->elements().erase(array->elements().begin());
      return first;
    }},
    {"unshift", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      ArrayObject* array = arrayOf(self);
      if (!array) return Value::undefined();
      checkLength(array->elements().size() + args.size());
      spendElementWork(rt, array->elements().size());
      rt.spendElements(args);
      array->elements().insert(array->elements().begin(), args.begin(), args.end());
      return Value::number(static_cast<double>(array->elements().size()));
    }},
    {"join", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      ArrayObject* array = arrayOf(self);
      if (!array) return Value::undefined();
      const Value& separator = argumentAt(args, 0);
      const std::string between = separator.isUndefined() ? std::string(kDefaultSeparator) : toString(rt, separator);
      return Value::string(join(rt, *array, between));
    }},
    {"toString", [](Runtime& rt, const Value& self, std::span<const Value>) {
      ArrayObject* array = arrayOf(self);
      return array ? Value::string(join(rt, *array, kDefaultSeparator)) : Value::string("[object Object]");
    }},
    {"reverse", [](Runtime& rt, const Value& self, std::span<const Value>) {
      if (ArrayObject* array = arrayOf(self)) {
        spendElementWork(rt, array->elements().size());
        std::reverse(array->elements().begin(), array->elements().end());
      }
      return self;
    }},
    {"concat", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      std::vector<Value> elements;
      if (ArrayObject* array = arrayOf(self)) {
        spendElementWork(rt, array->elements().size());
        elements = array->elements();
      }
      for (const Value& arg : args) {
        if (ArrayObject* other = arrayOf(arg)) {
          checkLength(elements.size() + other->elements().size());
          spendElementWork(rt, other->elements().size());
          elements.insert(elements.end(), other->elements().begin(), other->elements().end());
        } else {
          checkLength(elements.size() + 1);
          elements.push_back(arg);
        }
      }
      return Value::object(rt.newArray(std::move(elements)));
    }},
    {"slice", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      ArrayObject* array = arrayOf(self);
      if (!array) return Value::undefined();
      const std::size_t length = array->elements().size();
      const std::size_t start = relativePosition(rt, argumentAt(args, 0), length, 0);
      const std::size_t end = relativePosition(rt, argumentAt(args, 1), length, length);
      std::vector<Value> elements;
      if (start < end && end <= array->elements().size()) {
        spendElementWork(rt, end - start);
        elements.assign(array->elements().begin() + static_cast<std::ptrdiff_t>(start),
                        array->elements().begin() + static_cast<std::ptrdiff_t>(end));
      }
      return Value::object(rt.newArray(std::move(elements)));
    }},
    {"splice", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      ArrayObject* array = arrayOf(self);
      if (!array || args.empty()) return Value::undefined();
      const std::size_t length = array->elements().size();
      const std::size_t start = relativePosition(rt, args[0], length, 0);
      std::size_t count = length - start;
      if (args.size() > 1) {
        count = static_cast<std::size_t>(std::clamp(toInteger(rt, args[1]), 0.0, static_cast<double>(length - start)));
      }
      auto& elements = array->elements();
      if (start + count > elements.size()) return Value::undefined();  // a conversion shrank it
      spendElementWork(rt, elements.size());
      const auto first = elements.begin() + static_cast<std::ptrdiff_t>(start);
      std::vector<Value> removed(first, first + static_cast<std::ptrdiff_t>(count));
      elements.erase(first, first + static_cast<std::ptrdiff_t>(count));
      const std::span<const Value> inserted = args.size() > 2 ? args.subspan(2) : std::span<const Value>{};
      checkLength(elements.size() + inserted.size());
      rt.spendElements(inserted);
      elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(start), inserted.begin(), inserted.end());
      return Value::object(rt.newArray(std::move(removed)));
    }},
};

}  // namespace

void installArrayBuiltins(Runtime& runtime) {
  installClass(runtime, {.name = "Array",
                         .prototype = runtime.arrayPrototype(),
                         .call = [](Runtime& rt, const Value&, std::span<const Value> args) {
                           return Value::object(makeArray(rt, args));
                         },
                         .construct = [](Runtime& rt, std::span<const Value> args) -> Object* {
                           return makeArray(rt, args);
                         },
                         .methods = kArrayMethods});
}

}  // namespace quindra::avm1
