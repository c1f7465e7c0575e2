/*
 * Checks how script values turn into numbers, strings, booleans, primitives and integers. Tables
 * list a value with its expected results, first under the default rules and then under those of
 * several SWF versions, which the runtime is switched to row by row. The remaining tests cover the
 * order in which an object's valueOf and toString are asked, 32-bit wrapping, and a conversion
 * that never ends by itself and has to be stopped by the call depth limit.
 */
#include "player/avm1/Conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/ScriptError.h"

namespace quindra::avm1 {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Conversions may call script methods, hence each test needs a runtime even where the value is a
// plain number.
class ConversionsTest : public ::testing::Test {
protected:
  // An object whose valueOf gives 7 and toString "seven".
  Value sevenObject() {
    Object* object = runtime.newObject();
    // The two methods answer differently on purpose, so the result of a conversion tells which of
    // them was asked.
    runtime.defineMethod(object, "valueOf", [](Runtime&, const Value&, std::span<const Value>) {
      return Value::number(7);
    });
    runtime.defineMethod(object, "toString", [](Runtime&, const Value&, std::span<const Value>) {
      return Value::string("seven");
    });
    return Value::object(object);
  }

  Runtime runtime;
};

TEST_F(ConversionsTest, EveryKindOfValueConvertsAsSwf7Defines) {
  struct Case {
    const char* label;
    Value value;
    double number;  // NaN where ToNumber gives NaN
    const char* string;
    bool boolean;
  };
  const Value array = Value::object(runtime.newArray({Value::number(1), Value::string("b")}));
  const Value function = Value::object(runtime.newNativeFunction(
      [](Runtime&, const Value&, std::span<const Value>) { return Value::undefined(); }));
  // An object's truth never consults its methods, and its number comes from valueOf. An array has
  // no number of its own: its text is the joined elements, "1,b", but ToNumber still gives NaN.
  const Case cases[] = {
      {"undefined", Value::undefined(), kNaN, "undefined", false},
      {"null", Value::null(), kNaN, "null", false},
      {"true", Value::boolean(true), 1, "true", true},
      {"false", Value::boolean(false), 0, "false", false},
      {"0", Value::number(0), 0, "0", false},
      {"1.5", Value::number(1.5), 1.5, "1.5", true},
      {"-4", Value::number(-4), -4, "-4", true},
      {"NaN", Value::number(kNaN), kNaN, "NaN", false},
      {"empty string", Value::string(""), kNaN, "", false},
      {"\"0\"", Value::string("0"), 0, "0", true},
      {"\"false\"", Value::string("false"), kNaN, "false", true},
      {"\" 12\"", Value::string(" 12"), 12, " 12", true},
      {"\"abc\"", Value::string("abc"), kNaN, "abc", true},
      {"plain object", Value::object(runtime.newObject()), kNaN, "[object Object]", true},
      {"object with valueOf", sevenObject(), 7, "seven", true},
      {"array", array, kNaN, "1,b", true},
      {"function", function, kNaN, "[type Function]", true},
  };
  for (const Case& c : cases) {
    const double number = toNumber(runtime, c.value);
    // NaN compares unequal even to itself, so EXPECT_EQ would fail on a correct result and needs
    // this separate branch.
    if (std::isnan(c.number)) {
      EXPECT_TRUE(std::isnan(number)) << c.label << " gave " << number;
    } else {
      EXPECT_EQ(number, c.number) << c.label;
    }
    EXPECT_EQ(toString(runtime, c.value), c.string) << c.label;
    // This overload gets no runtime and so cannot see the movie's version; the expected column
    // follows SWF 7, where "0" is true.
    EXPECT_EQ(toBoolean(c.value), c.boolean) << c.label;
  }
}

TEST_F(ConversionsTest, ToPrimitiveAsksValueOfOrToStringFirstByHint) {
  const Value seven = sevenObject();
  // The hint decides which method goes first: Number asks valueOf and gets 7, String asks toString
  // and gets "seven".
  EXPECT_EQ(toPrimitive(runtime, seven, PrimitiveHint::Number).asNumber(), 7);
  EXPECT_EQ(toPrimitive(runtime, seven, PrimitiveHint::String).asString(), "seven");
  // Object.prototype.valueOf answers with the object itself, which stays the result: such
  // an object reads as NaN, with no second try through toString.
  const Value plain = Value::object(runtime.newObject());
  EXPECT_EQ(toPrimitive(runtime, plain).objectOrNull(), plain.asObject());
  EXPECT_TRUE(std::isnan(toNumber(runtime, plain)));
  // A valueOf or toString that is no function gives undefined or "[type Object]".
  Object* broken = runtime.newObject();
  // These own members hide the methods inherited from Object.prototype, so the conversion finds a
  // number where it expects something to call.
  broken->define("valueOf", Value::number(5));
  broken->define("toString", Value::number(5));
  EXPECT_TRUE(toPrimitive(runtime, Value::object(broken), PrimitiveHint::Number).isUndefined());
  EXPECT_EQ(toString(runtime, Value::object(broken)), "[type Object]");
}

// The values whose conversions changed from one SWF version to the next.
TEST_F(ConversionsTest, ValuesConvertByTheRulesOfTheMoviesVersion) {
  struct Case {
    std::uint8_t version;
    Value value;
    double number;  // NaN where ToNumber gives NaN
    const char* string;
    bool boolean;
  };
  // Up to SWF 6 undefined counts as 0, from SWF 7 on as NaN. A string's truth goes through its
  // number before SWF 7, so "abc" is false and "2" true in SWF 6, while SWF 7 takes both "0" and
  // "abc" as true. SWF 4 writes booleans as 1 and 0, and reads the leading digits of a string: "3
  // apples" is 3 and "abc" is 0 instead of NaN.
  const Case cases[] = {
      {7, Value::undefined(), kNaN, "undefined", false},
      {6, Value::undefined(), 0, "", false},
      {4, Value::undefined(), 0, "", false},
      {7, Value::null(), kNaN, "null", false},
      {6, Value::null(), 0, "null", false},
      {5, Value::boolean(true), 1, "true", true},
      {4, Value::boolean(true), 1, "1", true},
      {4, Value::boolean(false), 0, "0", false},
      {7, Value::string("0"), 0, "0", true},
      {6, Value::string("0"), 0, "0", false},
      {7, Value::string("abc"), kNaN, "abc", true},
      {6, Value::string("abc"), kNaN, "abc", false},
      {6, Value::string("2"), 2, "2", true},
      {4, Value::string("abc"), 0, "abc", false},
      {4, Value::string("3 apples"), 3, "3 apples", true},
  };
  for (const Case& c : cases) {
    // Must come before the label and the conversions, since each of them reads the version from
    // the runtime.
    runtime.setSwfVersion(c.version);
    const std::string label = "SWF " + std::to_string(c.version) + " " + toString(runtime, c.value);
    const double number = toNumber(runtime, c.value);
    if (std::isnan(c.number)) {
      EXPECT_TRUE(std::isnan(number)) << label << " gave " << number;
    } else {
      EXPECT_EQ(number, c.number) << label;
    }
    EXPECT_EQ(toString(runtime, c.value), c.string) << label;
    // The overload with the runtime is needed here, because the truth of "0" changes with the
    // version.
    EXPECT_EQ(toBoolean(runtime, c.value), c.boolean) << label;
  }
}

TEST_F(ConversionsTest, IntegerConversionsTruncateAndWrap) {
  // Values wrap modulo 2^32: 4294967295 is 2^32 - 1, which as a signed number is -1, and -1
  // becomes 4294967295 when unsigned.
  EXPECT_EQ(toInt32(runtime, Value::string("4294967295")), -1);
  EXPECT_EQ(toUint32(runtime, Value::number(-1)), 4294967295u);
  // NaN has no integer value, and these conversions turn it into 0.
  EXPECT_EQ(toInt32(runtime, Value::undefined()), 0);
  // Truncation goes towards zero, so -2.7 gives -2 where floor would give -3.
  EXPECT_EQ(toInteger(runtime, Value::number(-2.7)), -2);
  EXPECT_EQ(toInteger(runtime, Value::string("abc")), 0);
}

TEST_F(ConversionsTest, AToStringThatRecursesForeverEndsTheScriptAtTheCallDepth) {
  // a[0] = a: converting the array converts itself again and again.
  ArrayObject* array = runtime.newArray();
  array->elements().push_back(Value::object(array));
  // The limit has to act before the native stack runs out, and it ends the script with an
  // exception instead of returning some partial text.
  EXPECT_THROW(toString(runtime, Value::object(array)), ScriptAbort);
  // The exception passes through many nested calls, and each must give back its level on the way
  // out. A count left above 0 would shorten the depth available to later scripts.
  EXPECT_EQ(runtime.callDepth(), 0u);
  EXPECT_EQ(toString(runtime, Value::number(3)), "3");
}

}  // namespace
}  // namespace quindra::avm1
