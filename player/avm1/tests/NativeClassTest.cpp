/*
 * Checks installClass by installing small classes into a fresh Runtime and looking at what ends up
 * on the prototype, the constructor and the global object. The natives return fixed texts, so the
 * answer to a call names the table entry that was reached. Flags are read straight from the
 * property maps, while values and calls go through the runtime, the way a script would reach them.
 */
#include "player/avm1/NativeClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/Conversions.h"

namespace quindra::avm1 {
namespace {

// A native that answers its own name, so that a call shows which entry it reached.
NativeCall answering(std::string name) {
  // The name is captured by copy because the returned callable outlives this function's parameter.
  return [name](Runtime&, const Value&, std::span<const Value>) { return Value::string(name); };
}

class NativeClassTest : public ::testing::Test {
protected:
  Value member(Object* holder, std::string_view name) { return runtime.getMember(Value::object(holder), name); }
  std::string callText(Object* holder, std::string_view name) {
    return toString(runtime, runtime.callMethod(Value::object(holder), name, {}));
  }

  Runtime runtime;
};

TEST_F(NativeClassTest, EachEntryLandsOnItsObjectUnderItsNameWithItsFlags) {
  // The first method leaves its flags out and must end up with kDontEnum, while the second asks
  // for kNoFlags explicitly, so the default and a deliberate "no flags" are told apart.
  const NativeMethod methods[] = {
      {"hidden", answering("hidden")},
      {"listed", answering("listed"), kNoFlags},
      {"fixed", answering("fixed"), kDontEnum | kDontDelete | kReadOnly},
  };
  const NativeMethod statics[] = {{"make", answering("make")}};
  // A constant without flags gets kConstantFlags, not the kDontEnum that a method gets.
  const NativeConstant constants[] = {{"LIMIT", Value::number(9)}, {"loose", Value::string("x"), kNoFlags}};
  Object* prototype = runtime.newObject();
  NativeFunction* constructor = installClass(runtime, {.name = "Widget",
                                                       .prototype = prototype,
                                                       .call = answering("called"),
                                                       .methods = methods,
                                                       .staticMethods = statics,
                                                       .constants = constants});

  struct Case {
    Object* holder;
    std::string_view name;
    std::uint8_t flags;
  };
  const Case cases[] = {
      {prototype, "hidden", kDontEnum},
      {prototype, "listed", kNoFlags},
      {prototype, "fixed", kDontEnum | kDontDelete | kReadOnly},
      {constructor, "make", kDontEnum},
      {constructor, "LIMIT", kConstantFlags},
      {constructor, "loose", kNoFlags},
  };
  for (const Case& c : cases) {
    // Looks in the holder's own map only, so an entry put on the wrong object is not found through
    // inheritance. The assertion ends the test before a null slot is read.
    const PropertyMap::Slot* slot = c.holder->properties().find(c.name);
    ASSERT_NE(slot, nullptr) << c.name;
    EXPECT_EQ(slot->flags, c.flags) << c.name;
  }
  for (const NativeMethod& method : methods) EXPECT_EQ(callText(prototype, method.name), method.name);
  EXPECT_EQ(callText(constructor, "make"), "make");
  EXPECT_EQ(toNumber(runtime, member(constructor, "LIMIT")), 9);
  // Exact sizes catch stray entries that the table above does not ask for: 3 methods and one link
  // make 4 here, 1 static, 2 constants and one link make 4 on the constructor.
  EXPECT_EQ(prototype->properties().size(), std::size(methods) + 1);  // and "constructor"
  EXPECT_EQ(constructor->properties().size(), std::size(statics) + std::size(constants) + 1);  // and "prototype"
}

TEST_F(NativeClassTest, TheConstructorIsOnTheGlobalObjectLinkedWithItsPrototype) {
  Object* prototype = runtime.newObject();
  // The construct function returns an array on purpose: its type shows below that `new` ran this
  // function and not the call function.
  NativeFunction* constructor = installClass(
      runtime, {.name = "Widget",
                .prototype = prototype,
                .call = answering("called"),
                .construct = [](Runtime& rt, std::span<const Value>) -> Object* { return rt.newArray({}); }});
  EXPECT_EQ(member(runtime.global(), "Widget").objectOrNull(), constructor);
  EXPECT_EQ(member(constructor, "prototype").objectOrNull(), prototype);
  EXPECT_EQ(member(prototype, "constructor").objectOrNull(), constructor);
  // The link to the prototype is hidden and cannot be deleted, but it is not read-only.
  EXPECT_EQ(constructor->properties().find("prototype")->flags, kDontEnum | kDontDelete);
  EXPECT_EQ(toString(runtime, runtime.call(Value::object(constructor), Value::undefined(), {})), "called");
  EXPECT_NE(dynamic_cast<ArrayObject*>(runtime.construct(Value::object(constructor), {})), nullptr);

  // Without a construct function, `new` makes a plain object of the class.
  Object* plainPrototype = runtime.newObject();
  NativeFunction* plain = installClass(runtime, {.name = "Plain", .prototype = plainPrototype, .call = answering("")});
  EXPECT_EQ(runtime.construct(Value::object(plain), {})->prototype(), plainPrototype);
}

}  // namespace
}  // namespace quindra::avm1
