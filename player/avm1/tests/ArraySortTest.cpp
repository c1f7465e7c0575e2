#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/builtins/ArraySort.h"

namespace quindra::avm1 {
namespace {

Value num(double n) { return Value::number(n); }
Value str(const char* s) { return Value::string(s); }

class ArraySortTest : public ::testing::Test {
protected:
  Value array(std::initializer_list<Value> elements) { return Value::object(runtime.newArray(elements)); }
  Value record(const char* name, double value) {
    Object* object = runtime.newObject();
    object->putOwn(runtime, "n", str(name));
    object->putOwn(runtime, "v", num(value));
    return Value::object(object);
  }
  std::string names(const Value& records) {
    std::string out;
    for (const Value& element : static_cast<ArrayObject*>(records.asObject())->elements()) {
      out += toString(runtime, runtime.getMember(element, "n"));
    }
    return out;
  }
  Value call(const Value& base, std::string_view method, const std::vector<Value>& args) {
    return runtime.callMethod(base, method, args);
  }

  Runtime runtime;
};

TEST_F(ArraySortTest, SortOrdersByTextOrByTheOptions) {
  struct Case {
    std::initializer_list<Value> elements;
    std::vector<Value> args;
    const char* result;   // what sort returns, as text
    const char* after;    // the array afterwards
  };
  const Case cases[] = {
      {{num(10), num(9), num(100), num(1)}, {}, "1,10,100,9", "1,10,100,9"},
      {{num(10), num(9), num(100), num(1)}, {num(kSortNumeric)}, "1,9,10,100", "1,9,10,100"},
      {{num(10), num(9), num(100), num(1)}, {num(kSortNumeric | kSortDescending)}, "100,10,9,1", "100,10,9,1"},
      {{str("b"), str("A"), str("c")}, {}, "A,b,c", "A,b,c"},
      {{str("b"), str("A"), str("C")}, {num(kSortCaseInsensitive)}, "A,b,C", "A,b,C"},
      {{str("b"), str("A"), str("c")}, {num(kSortDescending)}, "c,b,A", "c,b,A"},
      {{num(30), num(10), num(20)}, {num(kSortReturnIndexedArray)}, "1,2,0", "30,10,20"},
      {{num(2), num(1), num(2)}, {num(kSortUnique)}, "0", "2,1,2"},
      {{num(2), num(1), num(3)}, {num(kSortUnique)}, "1,2,3", "1,2,3"},
      {{num(3), Value::number(NAN), num(1)}, {num(kSortNumeric)}, "1,3,NaN", "1,3,NaN"},
      {{}, {}, "", ""},
  };
  for (const Case& c : cases) {
    const Value a = array(c.elements);
    const std::string result = toString(runtime, call(a, "sort", c.args));
    EXPECT_EQ(result, c.result) << c.after;
    EXPECT_EQ(toString(runtime, a), c.after);
  }
}

TEST_F(ArraySortTest, ACompareFunctionDecidesAndEqualElementsKeepTheirOrder) {
  NativeFunction* byValue = runtime.newNativeFunction([](Runtime& rt, const Value&, std::span<const Value> args) {
    return Value::number(toNumber(rt, rt.getMember(args[0], "v")) - toNumber(rt, rt.getMember(args[1], "v")));
  });
  const Value rows = array({record("a", 2), record("b", 1), record("c", 2), record("d", 1)});
  call(rows, "sort", {Value::object(byValue)});
  EXPECT_EQ(names(rows), "bdac");
  call(rows, "sort", {Value::object(byValue), num(kSortDescending)});
  EXPECT_EQ(names(rows), "acbd");
}

TEST_F(ArraySortTest, AnInconsistentCompareFunctionStillGivesAPermutation) {
  NativeFunction* random = runtime.newNativeFunction([](Runtime& rt, const Value&, std::span<const Value>) {
    return Value::number(rt.nextRandom() - 0.5);
  });
  std::vector<Value> elements;
  for (int i = 0; i < 200; ++i) elements.push_back(num(i));
  const Value a = Value::object(runtime.newArray(elements));
  call(a, "sort", {Value::object(random)});
  std::vector<double> sorted;
  for (const Value& element : static_cast<ArrayObject*>(a.asObject())->elements()) sorted.push_back(element.asNumber());
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 200; ++i) ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i);
}

TEST_F(ArraySortTest, SortOnComparesFieldsInTurn) {
  const Value rows = array({record("tre", 3), record("uno", 1), record("due", 2), record("uno", 0)});
  call(rows, "sortOn", {str("v")});
  EXPECT_EQ(names(rows), "unounoduetre");
  call(rows, "sortOn", {str("n")});
  EXPECT_EQ(names(rows), "duetreunouno");
  call(rows, "sortOn", {array({str("n"), str("v")}), num(kSortDescending)});
  EXPECT_EQ(names(rows), "unounotredue");
  EXPECT_EQ(toString(runtime, runtime.getMember(runtime.getMember(rows, "0"), "v")), "1");
  EXPECT_EQ(toString(runtime, call(rows, "sortOn", {str("v"), num(kSortNumeric | kSortReturnIndexedArray)})), "1,0,3,2");
}

TEST(SortedIndexesTest, MergesStablyForEveryLength) {
  for (std::size_t count = 0; count < 40; ++count) {
    // Keys that repeat, so that stability shows.
    const auto key = [](std::size_t i) { return static_cast<int>((i * 7) % 5); };
    const std::vector<std::size_t> order = sortedIndexes(count, [&](std::size_t a, std::size_t b) { return key(a) - key(b); });
    ASSERT_EQ(order.size(), count);
    for (std::size_t i = 1; i < order.size(); ++i) {
      ASSERT_TRUE(key(order[i - 1]) < key(order[i]) || (key(order[i - 1]) == key(order[i]) && order[i - 1] < order[i]))
          << count;
    }
  }
}

}  // namespace
}  // namespace quindra::avm1
