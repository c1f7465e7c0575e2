/*
 * Implements the script Array class: its constructor, the sort option constants and the native
 * methods that work on an ArrayObject's element vector. A method first turns `this` into an
 * ArrayObject through arrayOf. Both sorts copy the elements, build a comparison over indexes into
 * that copy, get a permutation from sortedIndexes and hand it to finishSort. Converting a value or
 * calling a compare function may run a script that changes the same array, so join, slice, splice
 * and finishSort look at the live size after such steps. Methods that lengthen an array check the
 * new length against kMaxArrayLength first.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/ScriptError.h"
#include "player/avm1/Utf16.h"
#include "player/avm1/builtins/ArraySort.h"
#include "player/avm1/builtins/Builtins.h"

namespace quindra::avm1 {
namespace {

constexpr std::string_view kDefaultSeparator = ",";
// What a built-in pays for each element it walks or moves.
constexpr std::uint64_t kElementWork = 1;

// Walking or moving count elements, as count actions would.
void spendElementWork(Runtime& runtime, std::size_t count) { runtime.spendWork(count * kElementWork); }

// Gives null for a primitive as well as for an object of another class, since dynamic_cast passes
// a null pointer through; callers must test the result before use.
ArrayObject* arrayOf(const Value& value) { return dynamic_cast<ArrayObject*>(value.objectOrNull()); }

// new Array(n) makes n empty elements; any other arguments become the elements.
ArrayObject* makeArray(Runtime& runtime, std::span<const Value> args) {
  // A lone number is a length, so Array(3) has three empty elements, while Array("3") has one
  // element, the string.
  if (args.size() == 1 && args[0].isNumber()) {
    const double length = args[0].asNumber();
    // A negative, fractional or NaN length fails this test and leaves the array empty: 2.5
    // truncates to 2, which differs.
    const bool valid = length >= 0 && std::trunc(length) == length;
    ArrayObject* array = runtime.newArray();
    // Converting a double too large for size_t is undefined behaviour, so the value is first
    // capped at 1e18. An infinite length passes the test above and ends up as kMaxArrayLength.
    if (valid) array->resize(runtime, std::min<std::size_t>(static_cast<std::size_t>(std::min(length, 1e18)), kMaxArrayLength));
    return array;
  }
  return runtime.newArray(std::vector<Value>(args.begin(), args.end()));
}

// Callers pass the length the elements are about to have, before they insert; exactly
// kMaxArrayLength still passes.
void checkLength(std::size_t length) {
  if (length > kMaxArrayLength) {
    throw ScriptAbort({ScriptErrorKind::ResourceLimit,
                       "an array of " + std::to_string(length) + " elements passes the limit", 0});
  }
}

// [1, 2, 3] with "-" gives "1-2-3", and an empty array gives "". The live size is read on each
// turn, so a script that shortens the array while an element is converted ends the loop early.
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
    // Checked after each element, so that an overlong text is stopped while it grows and not at
    // the end.
    runtime.checkStringLength(text.size());
    runtime.spendBytes(text.size() - before);
  }
  return text;
}

// A relative position as slice and splice read it: negative counts from the end; the
// result lies within 0 to length.
std::size_t relativePosition(Runtime& runtime, const Value& value, std::size_t length, std::size_t fallback) {
  // The fallback lets slice read an undefined start as 0 and an undefined end as the length.
  if (value.isUndefined()) return fallback;
  const double position = toInteger(runtime, value);
  const double size = static_cast<double>(length);
  if (position < 0) return static_cast<std::size_t>(std::max(0.0, size + position));
  return static_cast<std::size_t>(std::min(position, size));
}

// What an element is sorted by under the options: its text, or its number with NUMERIC.
struct SortKey {
  std::u16string text;
  double number = 0;
};

// Keys are made once per element and not per comparison, because a conversion may run a script and
// would otherwise repeat. With NUMERIC the text stays empty, so CASEINSENSITIVE has no effect
// there.
SortKey sortKey(Runtime& runtime, const Value& value, std::uint32_t options) {
  SortKey key;
  if (options & kSortNumeric) {
    key.number = toNumber(runtime, value);
    return key;
  }
  key.text = toUtf16(toString(runtime, value));
  if (options & kSortCaseInsensitive) {
    // Folds the letters A to Z alone, so accented letters still differ by case.
    std::transform(key.text.begin(), key.text.end(), key.text.begin(),
                   [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; });
  }
  return key;
}

// Both keys must have been made with these same options. For the numbers 3 and 7 the two tests
// give 0 - 1 = -1, which DESCENDING turns into 1; the same negation puts NaN first in a descending
// sort.
int compareKeys(const SortKey& a, const SortKey& b, std::uint32_t options) {
  int order = 0;
  if (options & kSortNumeric) {
    // NaN goes after every number and ties with itself, so the order stays consistent.
    if (std::isnan(a.number) || std::isnan(b.number)) order = std::isnan(a.number) - std::isnan(b.number);
    else order = (a.number > b.number) - (a.number < b.number);
  } else {
    // compare may answer any positive or negative int, so the next line reduces it to -1, 0 or 1
    // before the sign may be flipped.
    order = a.text.compare(b.text);
    order = (order > 0) - (order < 0);
  }
  return options & kSortDescending ? -order : order;
}

// Puts the sorted elements in place, or answers as UNIQUESORT and RETURNINDEXEDARRAY ask.
Value finishSort(Runtime& runtime, const Value& self, ArrayObject& array, const std::vector<Value>& elements,
                 const std::vector<std::size_t>& order, const ElementOrder& compare, std::uint32_t options) {
  // Equal elements are neighbours after a consistent sort, so adjacent pairs are enough to find a
  // duplicate. One tie makes the answer 0 and nothing is written back. With a compare function
  // this loop calls the script again.
  if (options & kSortUnique) {
    for (std::size_t i = 1; i < order.size(); ++i) {
      if (compare(order[i - 1], order[i]) == 0) return Value::number(0);
    }
  }
  // Sorting ["c", "a", "b"] gives the order 1, 2, 0: the answer is a new array of those old
  // positions, and the array being sorted is not written.
  if (options & kSortReturnIndexedArray) {
    std::vector<Value> indexes;
    indexes.reserve(order.size());
    for (std::size_t index : order) indexes.push_back(Value::number(static_cast<double>(index)));
    return Value::object(runtime.newArray(std::move(indexes)));
  }
  // A compare function may have changed the array meanwhile; its new contents then stay.
  if (array.elements().size() == elements.size()) {
    // order[i] is the old index of the element that belongs at i. Reading from the copy matters,
    // since the array's own slots are being overwritten as the loop runs.
    for (std::size_t i = 0; i < order.size(); ++i) array.elements()[i] = elements[order[i]];
  }
  return self;
}

// Takes sort(options) or sort(compareFunction, options): a callable first argument moves the
// options to the second.
Value sortArray(Runtime& rt, const Value& self, std::span<const Value> args) {
  ArrayObject* array = arrayOf(self);
  if (!array) return Value::undefined();
  const Value& first = argumentAt(args, 0);
  const Object* function = first.objectOrNull();
  const bool byFunction = function && function->isCallable();
  const Value& optionValue = byFunction ? argumentAt(args, 1) : first;
  const std::uint32_t options = optionValue.isUndefined() ? 0 : toUint32(rt, optionValue);
  // Indexes, keys and comparisons all refer to this copy, so a script that changes the array
  // during the sort cannot shift what an index means.
  const std::vector<Value> elements = array->elements();
  spendElementWork(rt, elements.size());
  ElementOrder compare;
  std::vector<SortKey> keys;
  if (byFunction) {
    // The lambda captures locals by reference, which holds because sortedIndexes and finishSort
    // both finish before this function returns.
    compare = [&](std::size_t a, std::size_t b) {
      rt.spendWork(kElementWork);
      const Value pair[] = {elements[a], elements[b]};
      const double result = toNumber(rt, rt.call(first, Value::undefined(), pair));
      // A NaN answer counts as a tie. Any other answer keeps just its sign, so 0.5 becomes 1 where
      // a cast to int would give 0. NUMERIC and CASEINSENSITIVE play no part with a compare
      // function.
      const int order = std::isnan(result) ? 0 : (result > 0) - (result < 0);
      return options & kSortDescending ? -order : order;
    };
  } else {
    for (const Value& element : elements) keys.push_back(sortKey(rt, element, options));
    compare = [&](std::size_t a, std::size_t b) {
      rt.spendWork(kElementWork);
      return compareKeys(keys[a], keys[b], options);
    };
  }
  const std::vector<std::size_t> order = sortedIndexes(elements.size(), compare);
  return finishSort(rt, self, *array, elements, order, compare, options);
}

// sortOn(field or [fields], options): by the first field, ties broken by the next.
Value sortArrayOn(Runtime& rt, const Value& self, std::span<const Value> args) {
  ArrayObject* array = arrayOf(self);
  if (!array) return Value::undefined();
  std::vector<std::string> fields;
  if (const ArrayObject* names = arrayOf(argumentAt(args, 0))) {
    spendElementWork(rt, names->elements().size());
    // Converting a name may run a script that changes the list of names, so the loop walks a copy.
    for (const Value& name : std::vector<Value>(names->elements())) fields.push_back(toString(rt, name));
  } else {
    fields.push_back(toString(rt, argumentAt(args, 0)));
  }
  const Value& optionValue = argumentAt(args, 1);
  const std::uint32_t options = optionValue.isUndefined() ? 0 : toUint32(rt, optionValue);
  const std::vector<Value> elements = array->elements();
  spendElementWork(rt, elements.size() * fields.size());
  // keys[i][f] is the key of element i for field f, read up front so that comparing runs no
  // getters or conversions. One set of options applies to all the fields.
  std::vector<std::vector<SortKey>> keys(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    for (const std::string& field : fields) keys[i].push_back(sortKey(rt, rt.getMember(elements[i], field), options));
  }
  const ElementOrder compare = [&](std::size_t a, std::size_t b) {
    rt.spendWork(kElementWork);
    for (std::size_t f = 0; f < fields.size(); ++f) {
      // The first field that differs decides. For {a: 1, b: 2} and {a: 1, b: 1} sorted on a and b,
      // a ties and b gives 1, so the second element goes first.
      if (const int order = compareKeys(keys[a][f], keys[b][f], options)) return order;
    }
    return 0;
  };
  const std::vector<std::size_t> order = sortedIndexes(elements.size(), compare);
  return finishSort(rt, self, *array, elements, order, compare, options);
}

// The values are bits that a script may combine: NUMERIC | DESCENDING is 16 | 2 = 18.
const NativeConstant kArrayConstants[] = {
    {"CASEINSENSITIVE", Value::number(kSortCaseInsensitive)},
    {"DESCENDING", Value::number(kSortDescending)},
    {"UNIQUESORT", Value::number(kSortUnique)},
    {"RETURNINDEXEDARRAY", Value::number(kSortReturnIndexedArray)},
    {"NUMERIC", Value::number(kSortNumeric)},
};

const NativeMethod kArrayMethods[] = {
    {"sort", sortArray},
    {"sortOn", sortArrayOn},
    {"push", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      ArrayObject* array = arrayOf(self);
      if (!array) return Value::undefined();
      // The length check and the charge come before the insertion, so a throw from either leaves
      // the array unchanged.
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
      // Erasing the front moves each remaining element down one place, so the charge is for the
      // whole length; pop moves none and charges nothing.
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
      // The new elements keep their order: [3].unshift(1, 2) gives [1, 2, 3] and answers 3.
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
      // Reverses in place and answers the same array; a `this` that is not an array is handed back
      // untouched.
      if (ArrayObject* array = arrayOf(self)) {
        spendElementWork(rt, array->elements().size());
        std::reverse(array->elements().begin(), array->elements().end());
      }
      return self;
    }},
    {"concat", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      std::vector<Value> elements;
      // A `this` that is not an array adds nothing, and the result then starts with the arguments.
      if (ArrayObject* array = arrayOf(self)) {
        spendElementWork(rt, array->elements().size());
        elements = array->elements();
      }
      for (const Value& arg : args) {
        // Array arguments are opened by one level: [1].concat([2, [3]], 4) gives [1, 2, [3], 4].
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
      // The length was read before the positions were converted, and a conversion may have shrunk
      // the array, so the end is tested against the live size; if it lies beyond, the result is
      // empty. [a, b, c, d].slice(1, -1) has start 1 and end 3 and gives [b, c].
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
      // Without a count argument everything from start on is removed.
      std::size_t count = length - start;
      if (args.size() > 1) {
        // Clamped to what lies from start on, so a negative count removes nothing; with length 4
        // and start 1 the largest count is 3.
        count = static_cast<std::size_t>(std::clamp(toInteger(rt, args[1]), 0.0, static_cast<double>(length - start)));
      }
      auto& elements = array->elements();
      if (start + count > elements.size()) return Value::undefined();  // a conversion shrank it
      spendElementWork(rt, elements.size());
      // Iterators are made after the last conversion, because a script run by one could make the
      // vector reallocate.
      const auto first = elements.begin() + static_cast<std::ptrdiff_t>(start);
      std::vector<Value> removed(first, first + static_cast<std::ptrdiff_t>(count));
      elements.erase(first, first + static_cast<std::ptrdiff_t>(count));
      const std::span<const Value> inserted = args.size() > 2 ? args.subspan(2) : std::span<const Value>{};
      checkLength(elements.size() + inserted.size());
      rt.spendElements(inserted);
      // The erase invalidated first, so the place is computed again from start. [a, b, c,
      // d].splice(1, 2, x) removes b and c, leaving [a, d], then inserts x at 1 to give [a, x, d].
      elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(start), inserted.begin(), inserted.end());
      return Value::object(rt.newArray(std::move(removed)));
    }},
};

}  // namespace

// Array(...) and new Array(...) share makeArray, so both make a new array by the same argument
// rules.
void installArrayBuiltins(Runtime& runtime) {
  installClass(runtime, {.name = "Array",
                         .prototype = runtime.arrayPrototype(),
                         .call = [](Runtime& rt, const Value&, std::span<const Value> args) {
                           return Value::object(makeArray(rt, args));
                         },
                         .construct = [](Runtime& rt, std::span<const Value> args) -> Object* {
                           return makeArray(rt, args);
                         },
                         .methods = kArrayMethods,
                         .constants = kArrayConstants});
}

}  // namespace quindra::avm1
