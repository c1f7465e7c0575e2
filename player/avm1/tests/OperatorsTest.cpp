#include "player/avm1/Operators.h"

#include <gtest/gtest.h>

#include <limits>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/Runtime.h"

namespace quindra::avm1 {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class OperatorsTest : public ::testing::Test {
protected:
  std::string show(const Value& v) { return std::string(typeOf(v)) + ":" + toString(runtime, v); }
  Runtime runtime;
};

TEST_F(OperatorsTest, Add2JoinsWhenEitherSideIsAStringAndAddsOtherwise) {
  struct Case {
    Value a, b;
    const char* result;
  };
  const Case cases[] = {
      {Value::number(1), Value::number(2), "number:3"},
      {Value::string("rownum"), Value::number(2), "string:rownum2"},
      {Value::number(2), Value::string("15"), "string:215"},
      {Value::string("a"), Value::undefined(), "string:aundefined"},
      {Value::string(""), Value::null(), "string:null"},
      {Value::boolean(true), Value::number(1), "number:2"},
      {Value::undefined(), Value::number(1), "number:NaN"},
      {Value::null(), Value::number(1), "number:NaN"},
      {Value::number(0.1), Value::number(0.2), "number:0.3"},
      {Value::string("x"), Value::boolean(false), "string:xfalse"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(add2(runtime, c.a, c.b)), c.result) << c.result;
}

TEST_F(OperatorsTest, ComparisonsUseStringOrderOnlyForTwoStrings) {
  struct Case {
    Value a, b;
    const char* less;     // a < b
    const char* greater;  // a > b
  };
  const Case cases[] = {
      {Value::number(1), Value::number(2), "boolean:true", "boolean:false"},
      {Value::number(2), Value::number(2), "boolean:false", "boolean:false"},
      {Value::string("10"), Value::string("9"), "boolean:true", "boolean:false"},  // as strings
      {Value::string("10"), Value::number(9), "boolean:false", "boolean:true"},    // as numbers
      {Value::string("abc"), Value::string("abd"), "boolean:true", "boolean:false"},
      {Value::string("B"), Value::string("a"), "boolean:true", "boolean:false"},
      {Value::number(1), Value::number(kNaN), "undefined:undefined", "undefined:undefined"},
      {Value::undefined(), Value::number(0), "undefined:undefined", "undefined:undefined"},
      {Value::string("abc"), Value::number(1), "undefined:undefined", "undefined:undefined"},
      {Value::null(), Value::number(1), "undefined:undefined", "undefined:undefined"},
      {Value::boolean(false), Value::boolean(true), "boolean:true", "boolean:false"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(show(less2(runtime, c.a, c.b)), c.less) << show(c.a) << " < " << show(c.b);
    EXPECT_EQ(show(greater(runtime, c.a, c.b)), c.greater) << show(c.a) << " > " << show(c.b);
  }
}

TEST_F(OperatorsTest, EqualityFollowsTheAbstractAndStrictRules) {
  const Value object = Value::object(runtime.newObject());
  Object* sevenObject = runtime.newObject();
  runtime.defineMethod(sevenObject, "valueOf", [](Runtime&, const Value&, std::span<const Value>) {
    return Value::number(7);
  });
  const Value seven = Value::object(sevenObject);
  struct Case {
    const char* label;
    Value a, b;
    bool equals, strict;
  };
  const Case cases[] = {
      {"undefined == null", Value::undefined(), Value::null(), true, false},
      {"undefined == undefined", Value::undefined(), Value::undefined(), true, true},
      {"null == 0", Value::null(), Value::number(0), false, false},
      {"undefined == 0", Value::undefined(), Value::number(0), false, false},
      {"undefined == \"\"", Value::undefined(), Value::string(""), false, false},
      {"1 == \"1\"", Value::number(1), Value::string("1"), true, false},
      {"0 == \"\"", Value::number(0), Value::string(""), false, false},  // "" is NaN in SWF 7
      {"true == 1", Value::boolean(true), Value::number(1), true, false},
      {"true == \"1\"", Value::boolean(true), Value::string("1"), true, false},
      {"NaN == NaN", Value::number(kNaN), Value::number(kNaN), true, true},
      {"NaN == \"NaN\"", Value::number(kNaN), Value::string("NaN"), false, false},
      {"\"a\" == \"a\"", Value::string("a"), Value::string("a"), true, true},
      {"\"a\" == \"A\"", Value::string("a"), Value::string("A"), false, false},
      {"object == itself", object, object, true, true},
      {"object == another", object, Value::object(runtime.newObject()), false, false},
      {"object == null", object, Value::null(), false, false},
      {"valueOf 7 == 7", seven, Value::number(7), true, false},
      {"\"[object Object]\" == object", Value::string("[object Object]"), object, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(equals2(runtime, c.a, c.b), c.equals) << c.label;
    EXPECT_EQ(equals2(runtime, c.b, c.a), c.equals) << c.label << " (swapped)";
    EXPECT_EQ(strictEquals(c.a, c.b), c.strict) << c.label;
  }
}

TEST_F(OperatorsTest, TypeOfNamesEveryKind) {
  EXPECT_EQ(typeOf(Value::undefined()), "undefined");
  EXPECT_EQ(typeOf(Value::null()), "null");
  EXPECT_EQ(typeOf(Value::boolean(true)), "boolean");
  EXPECT_EQ(typeOf(Value::number(1)), "number");
  EXPECT_EQ(typeOf(Value::string("")), "string");
  EXPECT_EQ(typeOf(Value::object(runtime.newArray())), "object");
  EXPECT_EQ(typeOf(runtime.getMember(Value::object(runtime.global()), "trace")), "function");
}

}  // namespace
}  // namespace quindra::avm1
