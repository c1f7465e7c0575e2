#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/BoxedPrimitive.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/Utf16.h"
#include "player/avm1/builtins/Builtins.h"
#include "player/avm1/builtins/BuiltinSupport.h"

namespace quindra::avm1 {
namespace {

// Latin-1 letters that change case: U+00E0 to U+00FE (bar the division sign U+00F7) are
// the lower-case forms of U+00C0 to U+00DE (bar the multiplication sign U+00D7), so that
// Italian accented letters convert; U+00FF's capital lies outside Latin-1.
constexpr char16_t kLatinCaseOffset = 0x20;
constexpr char16_t kLatinUpperFirst = 0xC0;
constexpr char16_t kLatinUpperLast = 0xDE;
constexpr char16_t kMultiplicationSign = 0xD7;
constexpr char16_t kLatinLowerFirst = 0xE0;
constexpr char16_t kLatinLowerLast = 0xFE;
constexpr char16_t kDivisionSign = 0xF7;
constexpr char16_t kSmallYDiaeresis = 0xFF;
constexpr char16_t kCapitalYDiaeresis = 0x178;
constexpr double kMaxCharCode = 0xFFFF;

char16_t upper(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - kLatinCaseOffset);
  if (c >= kLatinLowerFirst && c <= kLatinLowerLast && c != kDivisionSign) return static_cast<char16_t>(c - kLatinCaseOffset);
  if (c == kSmallYDiaeresis) return kCapitalYDiaeresis;
  return c;
}

char16_t lower(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + kLatinCaseOffset);
  if (c >= kLatinUpperFirst && c <= kLatinUpperLast && c != kMultiplicationSign) return static_cast<char16_t>(c + kLatinCaseOffset);
  if (c == kCapitalYDiaeresis) return kSmallYDiaeresis;
  return c;
}

std::u16string thisText(Runtime& runtime, const Value& self) { return toUtf16(toString(runtime, unboxedThis(self))); }

Value text(std::u16string_view units) { return Value::string(toUtf8(units)); }

// A position argument clamped into 0 to length; NaN counts as 0.
std::size_t clampedPosition(Runtime& runtime, const Value& value, std::size_t length) {
  const double position = toInteger(runtime, value);
  return static_cast<std::size_t>(std::clamp(position, 0.0, static_cast<double>(length)));
}

// A position that counts from the end when negative (substr, slice).
std::size_t fromEndPosition(Runtime& runtime, const Value& value, std::size_t length) {
  const double position = toInteger(runtime, value);
  const double size = static_cast<double>(length);
  return static_cast<std::size_t>(std::clamp(position < 0 ? size + position : position, 0.0, size));
}

using StringMethod = Value (*)(Runtime&, const std::u16string&, std::span<const Value>);

// A method of String.prototype on `this` as UTF-16 text.
NativeCall stringMethod(StringMethod method) {
  return [method](Runtime& rt, const Value& self, std::span<const Value> args) {
    return method(rt, thisText(rt, self), args);
  };
}

Value charAt(Runtime& rt, const std::u16string& s, std::span<const Value> args) {
  const double index = toInteger(rt, argumentAt(args, 0));
  if (index < 0 || index >= static_cast<double>(s.size())) return Value::string("");
  return text(std::u16string_view(s).substr(static_cast<std::size_t>(index), 1));
}

Value charCodeAt(Runtime& rt, const std::u16string& s, std::span<const Value> args) {
  const double index = toInteger(rt, argumentAt(args, 0));
  if (index < 0 || index >= static_cast<double>(s.size())) return Value::number(NAN);
  return Value::number(s[static_cast<std::size_t>(index)]);
}

Value indexOf(Runtime& rt, const std::u16string& s, std::span<const Value> args) {
  const std::u16string needle = toUtf16(toString(rt, argumentAt(args, 0)));
  const std::size_t from = clampedPosition(rt, argumentAt(args, 1), s.size());
  const auto found = s.find(needle, from);
  return Value::number(found == std::u16string::npos ? -1 : static_cast<double>(found));
}

Value lastIndexOf(Runtime& rt, const std::u16string& s, std::span<const Value> args) {
  const std::u16string needle = toUtf16(toString(rt, argumentAt(args, 0)));
  const std::size_t from = args.size() > 1 ? clampedPosition(rt, args[1], s.size()) : s.size();
  const auto found = s.rfind(needle, from);
  return Value::number(found == std::u16string::npos ? -1 : static_cast<double>(found));
}

// substr(start, length): start counts from the end when negative; no length means the rest.
Value substr(Runtime& rt, const std::u16string& s, std::span<const Value> args) {
  const std::size_t start = fromEndPosition(rt, argumentAt(args, 0), s.size());
  std::size_t count = s.size() - start;
  if (args.size() > 1 && !args[1].isUndefined()) {
    count = static_cast<std::size_t>(std::clamp(toInteger(rt, args[1]), 0.0, static_cast<double>(count)));
  }
  return text(std::u16string_view(s).substr(start, count));
}

// substring(a, b): both clamped into the string, swapped when b comes first.
Value substring(Runtime& rt, const std::u16string& s, std::span<const Value> args) {
  std::size_t a = clampedPosition(rt, argumentAt(args, 0), s.size());
  std::size_t b = args.size() > 1 && !args[1].isUndefined() ? clampedPosition(rt, args[1], s.size()) : s.size();
  if (a > b) std::swap(a, b);
  return text(std::u16string_view(s).substr(a, b - a));
}

Value slice(Runtime& rt, const std::u16string& s, std::span<const Value> args) {
  const std::size_t a = fromEndPosition(rt, argumentAt(args, 0), s.size());
  const std::size_t b = args.size() > 1 && !args[1].isUndefined() ? fromEndPosition(rt, args[1], s.size()) : s.size();
  return a < b ? text(std::u16string_view(s).substr(a, b - a)) : Value::string("");
}

Value toUpperCase(Runtime&, const std::u16string& s, std::span<const Value>) {
  std::u16string out = s;
  std::transform(out.begin(), out.end(), out.begin(), upper);
  return text(out);
}

Value toLowerCase(Runtime&, const std::u16string& s, std::span<const Value>) {
  std::u16string out = s;
  std::transform(out.begin(), out.end(), out.begin(), lower);
  return text(out);
}

// split(separator, limit): no separator gives the whole string as one element, the
// empty separator one element per character.
Value split(Runtime& rt, const std::u16string& s, std::span<const Value> args) {
  std::vector<Value> parts;
  std::size_t limit = kMaxArrayLength;
  if (args.size() > 1 && !args[1].isUndefined()) limit = std::min<std::size_t>(toUint32(rt, args[1]), limit);
  if (argumentAt(args, 0).isUndefined()) {
    if (limit > 0) parts.push_back(text(s));
  } else {
    const std::u16string separator = toUtf16(toString(rt, args[0]));
    if (separator.empty()) {
      for (std::size_t i = 0; i < s.size() && parts.size() < limit; ++i) parts.push_back(text(s.substr(i, 1)));
    } else {
      std::size_t start = 0;
      while (parts.size() < limit) {
        const auto found = s.find(separator, start);
        if (found == std::u16string::npos) {
          parts.push_back(text(s.substr(start)));
          break;
        }
        parts.push_back(text(s.substr(start, found - start)));
        start = found + separator.size();
      }
    }
  }
  return Value::object(rt.newArray(std::move(parts)));
}

Value concat(Runtime& rt, const std::u16string& s, std::span<const Value> args) {
  std::string joined = toUtf8(s);
  for (const Value& arg : args) {
    joined += toString(rt, arg);
    rt.checkStringLength(joined.size());
  }
  return Value::string(std::move(joined));
}

Value fromCharCode(Runtime& rt, const Value&, std::span<const Value> args) {
  std::u16string units;
  for (const Value& arg : args) {
    const double code = toInteger(rt, arg);
    units += static_cast<char16_t>(code >= 0 && code <= kMaxCharCode ? code : 0);
  }
  return text(units);
}

Value self(Runtime& rt, const Value& thisValue, std::span<const Value>) {
  return Value::string(toString(rt, unboxedThis(thisValue)));
}

const NativeMethod kStringMethods[] = {
    {"toString", self},
    {"valueOf", self},
    {"charAt", stringMethod(charAt)},
    {"charCodeAt", stringMethod(charCodeAt)},
    {"indexOf", stringMethod(indexOf)},
    {"lastIndexOf", stringMethod(lastIndexOf)},
    {"substr", stringMethod(substr)},
    {"substring", stringMethod(substring)},
    {"slice", stringMethod(slice)},
    {"toUpperCase", stringMethod(toUpperCase)},
    {"toLowerCase", stringMethod(toLowerCase)},
    {"split", stringMethod(split)},
    {"concat", stringMethod(concat)},
};

const NativeMethod kStringStatics[] = {
    {"fromCharCode", fromCharCode},
};

}  // namespace

void installStringBuiltins(Runtime& runtime) {
  installClass(runtime, {.name = "String",
                         .prototype = runtime.stringPrototype(),
                         .call = [](Runtime& rt, const Value&, std::span<const Value> args) {
                           return args.empty() ? Value::string("") : Value::string(toString(rt, args[0]));
                         },
                         .construct = [](Runtime& rt, std::span<const Value> args) -> Object* {
                           std::string primitive = args.empty() ? std::string() : toString(rt, args[0]);
                           const double length = static_cast<double>(utf16Length(primitive));
                           Object* made = rt.make<BoxedPrimitive>(rt.stringPrototype(), Value::string(std::move(primitive)));
                           // A String object holds its length as a member of its own.
                           made->define("length", Value::number(length));
                           return made;
                         },
                         .methods = kStringMethods,
                         .staticMethods = kStringStatics});
}

}  // namespace quindra::avm1
