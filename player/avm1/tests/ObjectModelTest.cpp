/*
 * Exercises the script object model through Runtime: member lookup and assignment, prototypes,
 * property flags, arrays, host objects, accessors, watchers, construction and garbage collection.
 * The tests mostly read and write members as a script would, and look into property maps or array
 * elements where the script's view would not show where a value is stored. FakeClip plays the host
 * object; the test's shared_ptr decides how long it lives, while its script object can outlast it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/Operators.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/ScriptError.h"
#include "player/avm1/tests/FakeClip.h"

namespace quindra::avm1 {
namespace {

using testing::FakeClip;

// Each test gets its own Runtime, so prototypes, roots and object counts changed by one test do
// not reach the next.
class ObjectModelTest : public ::testing::Test {
protected:
  Value get(const Value& base, std::string_view name) { return runtime.getMember(base, name); }
  std::string getText(const Value& base, std::string_view name) { return toString(runtime, get(base, name)); }

  Runtime runtime;
  std::vector<std::string> clipLog;
};

TEST_F(ObjectModelTest, PropertyNamesAreCaseSensitive) {
  const Value o = Value::object(runtime.newObject());
  runtime.setMember(o, "a", Value::number(1));
  runtime.setMember(o, "A", Value::number(2));
  EXPECT_EQ(getText(o, "a"), "1");
  EXPECT_EQ(getText(o, "A"), "2");
  EXPECT_TRUE(get(o, "b").isUndefined());
}

TEST_F(ObjectModelTest, LookupsFollowThePrototypeChainAndAssignmentsStayOwn) {
  const Value base = Value::object(runtime.newObject());
  runtime.setMember(base, "greeting", Value::string("ciao"));
  const Value derived = Value::object(runtime.newObject());
  // Assigning __proto__ relinks the object, and reading it back gives the same object.
  runtime.setMember(derived, "__proto__", base);
  EXPECT_EQ(getText(derived, "greeting"), "ciao");
  EXPECT_EQ(get(derived, "__proto__").asObject(), base.asObject());

  // The write creates an own property that shadows the inherited one; base must keep "ciao", or
  // every object sharing that prototype would change.
  runtime.setMember(derived, "greeting", Value::string("salve"));
  EXPECT_EQ(getText(derived, "greeting"), "salve");
  EXPECT_EQ(getText(base, "greeting"), "ciao");
  // Primitives reach the built-in prototypes.
  EXPECT_EQ(getText(Value::string("abc"), "length"), "3");
  // A number has no members of its own, so this function can only come from a prototype. Reading a
  // member of undefined gives undefined and does not throw.
  EXPECT_EQ(typeOf(get(Value::number(1), "toString")), "function");
  EXPECT_TRUE(get(Value::undefined(), "x").isUndefined());
}

// After the two assignments the chain runs a, b, a and so on, and no longer reaches the built-in
// object prototype. Lookup, inheritsFrom and enumerate each walk that chain, so each needs its own
// way to stop.
TEST_F(ObjectModelTest, APrototypeCycleEndsTheLookupInsteadOfHanging) {
  const Value a = Value::object(runtime.newObject());
  const Value b = Value::object(runtime.newObject());
  runtime.setMember(a, "__proto__", b);
  runtime.setMember(b, "__proto__", a);
  EXPECT_TRUE(get(a, "missing").isUndefined());
  EXPECT_FALSE(runtime.inheritsFrom(a.asObject(), runtime.objectPrototype()));
  EXPECT_NO_THROW(runtime.enumerate(a));
}

TEST_F(ObjectModelTest, ReadOnlyAndHiddenFlagsHold) {
  Object* o = runtime.newObject();
  // define sets the flags directly; a plain setMember, as for "open", leaves a property that can
  // be listed and deleted.
  o->define("fixed", Value::number(1), kReadOnly | kDontDelete);
  o->define("hidden", Value::number(2), kDontEnum);
  runtime.setMember(Value::object(o), "open", Value::number(3));
  // Writing to a read-only property is silently ignored, with no error for the script.
  runtime.setMember(Value::object(o), "fixed", Value::number(9));
  EXPECT_EQ(getText(Value::object(o), "fixed"), "1");
  EXPECT_FALSE(runtime.deleteMember(Value::object(o), "fixed"));
  EXPECT_TRUE(runtime.deleteMember(Value::object(o), "open"));
  // "open" has been deleted and "hidden" still exists but is skipped, so only "fixed" is left.
  // Being read-only does not hide a name.
  EXPECT_EQ(runtime.enumerate(Value::object(o)), std::vector<std::string>{"fixed"});
}

TEST_F(ObjectModelTest, EnumerationListsOwnNamesBeforeInheritedOnesAndEachOnce) {
  const Value base = Value::object(runtime.newObject());
  runtime.setMember(base, "shared", Value::number(1));
  runtime.setMember(base, "inherited", Value::number(1));
  const Value derived = Value::object(runtime.newObject());
  runtime.setMember(derived, "__proto__", base);
  runtime.setMember(derived, "second", Value::number(1));
  runtime.setMember(derived, "shared", Value::number(2));
  // "shared" exists on both objects and appears once, at its place among the own names. Those come
  // in the order they were assigned, and the assigned __proto__ is not listed.
  EXPECT_EQ(runtime.enumerate(derived), (std::vector<std::string>{"second", "shared", "inherited"}));
}

TEST_F(ObjectModelTest, ArraysKeepLengthAndIndicesInStep) {
  ArrayObject* array = runtime.newArray();
  const Value a = Value::object(array);
  // Writing index 2 of an empty array makes its length 3; the gap at 0 and 1 reads as undefined.
  runtime.setMember(a, "2", Value::string("c"));
  EXPECT_EQ(getText(a, "length"), "3");
  EXPECT_TRUE(get(a, "0").isUndefined());
  // Shrinking the length drops the elements beyond it, here the "c" at index 2.
  runtime.setMember(a, "length", Value::number(1));
  EXPECT_EQ(array->elements().size(), 1u);
  // Names that are not canonical indices are ordinary properties.
  runtime.setMember(a, "01", Value::number(5));
  runtime.setMember(a, "-1", Value::number(6));
  EXPECT_EQ(array->elements().size(), 1u);
  EXPECT_EQ(getText(a, "01"), "5");
}

TEST_F(ObjectModelTest, HugeArrayIndicesAndLengthsCannotExhaustMemory) {
  ArrayObject* array = runtime.newArray();
  const Value a = Value::object(array);
  // The index is canonical but too large to grow the element list for, so the value is kept as an
  // ordinary property: elements() stays empty and the name still reads back.
  runtime.setMember(a, "4000000000", Value::number(1));
  EXPECT_EQ(array->elements().size(), 0u);
  EXPECT_EQ(getText(a, "4000000000"), "1");
  // A length beyond the limit is cut to kMaxArrayLength, because the element list really grows to
  // the length that is set.
  runtime.setMember(a, "length", Value::number(4e9));
  EXPECT_EQ(array->elements().size(), kMaxArrayLength);
}

// Walks through the lookup order on a host object: script variables first, then the host's own
// members and children, then the prototype. The child "kid" is read before and after a variable of
// that name is set, which shows the first step.
TEST_F(ObjectModelTest, HostObjectsAnswerAfterTheirVariablesAndBeforeTheirPrototype) {
  const auto root = std::make_shared<FakeClip>("_level0", clipLog);
  const auto clip = root->addChild("clip");
  clip->addChild("kid");
  const Value c = Value::object(runtime.wrapHost(clip));
  EXPECT_EQ(runtime.wrapHost(clip), c.asObject()) << "one script object per host object";
  EXPECT_EQ(typeOf(c), "movieclip");
  EXPECT_EQ(toString(runtime, c), "_level0.clip");

  runtime.setMember(c, "_x", Value::string("12"));  // the host takes it
  EXPECT_EQ(getText(c, "_x"), "12");
  // Only the child is listed; _x is a member of the host and does not show up as a variable.
  EXPECT_TRUE(runtime.enumerate(c) == std::vector<std::string>{"kid"});

  // A variable of the same name as a child shadows the child.
  EXPECT_EQ(typeOf(get(c, "kid")), "movieclip");
  runtime.setMember(c, "kid", Value::number(3));
  EXPECT_EQ(getText(c, "kid"), "3");
  // The prototype answers last.
  EXPECT_EQ(typeOf(get(c, "hasOwnProperty")), "function");
}

// addProperty's accessors run with the object the member was asked of, also when they sit
// on its prototype; without a setter the property ignores writes.
TEST_F(ObjectModelTest, AccessorsRunOnTheObjectTheMemberIsAskedOf) {
  std::vector<std::string> calls;
  // Makes an accessor that logs its label, the "id" of the object it runs on and its first
  // argument, if there is one. It returns the label, so the value read shows which accessor
  // answered.
  const auto recorder = [&](std::string what) {
    return Value::object(runtime.newNativeFunction([&calls, what](Runtime& rt, const Value& self, std::span<const Value> args) {
      calls.push_back(what + " " + toString(rt, rt.getMember(self, "id")) + (args.empty() ? "" : " " + toString(rt, args[0])));
      return Value::string(what);
    }));
  };
  Object* prototype = runtime.newObject();
  prototype->properties().defineAccessor("both", {recorder("get"), recorder("set")});
  // An undefined setter is what makes the property ignore writes.
  prototype->properties().defineAccessor("fixed", {recorder("read"), Value::undefined()});
  Object* instance = runtime.make<Object>(prototype);
  const Value i = Value::object(instance);
  // Only the instance has an id. Had an accessor run on the prototype, the log would lack the "i".
  runtime.setMember(i, "id", Value::string("i"));

  EXPECT_EQ(getText(i, "both"), "get");
  runtime.setMember(i, "both", Value::number(5));
  runtime.setMember(i, "fixed", Value::number(6));
  EXPECT_EQ(getText(i, "fixed"), "read");
  // Four accesses leave three entries, because the write to "fixed" calls nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"get i", "set i 5", "read i"}));
  EXPECT_FALSE(instance->properties().find("both")) << "a setter on the prototype keeps the write off the instance";
  // An ignored write must not leave an own property behind either, since that would shadow the
  // getter from then on.
  EXPECT_FALSE(instance->properties().find("fixed"));
}

// A watcher's result is what an assignment stores; it sees the name, the old and new
// values and its data, is not run again by an assignment it makes itself, and works on a
// host object's own members too.
TEST_F(ObjectModelTest, AWatcherDecidesWhatAnAssignmentStores) {
  const auto root = std::make_shared<FakeClip>("_level0", clipLog);
  // The same steps run on a plain object, where _x is an ordinary property, and on a clip, where
  // the host handles _x.
  const Value objects[] = {Value::object(runtime.newObject()), Value::object(runtime.wrapHost(root))};
  for (const Value& o : objects) {
    std::vector<std::string> seen;
    const Value doubler = Value::object(runtime.newNativeFunction([&seen](Runtime& rt, const Value& self, std::span<const Value> args) {
      std::string line;
      for (const Value& arg : args) line += toString(rt, arg) + " ";
      seen.push_back(line);
      // This assignment stores 6 without running the watcher again, which would otherwise recurse
      // without end. The returned 10 is stored afterwards and replaces it.
      rt.setMember(self, "_x", Value::number(toNumber(rt, args[2]) + 1));
      return Value::number(toNumber(rt, args[2]) * 2);
    }));
    runtime.setMember(o, "_x", Value::number(1));
    // The watcher gets the name, the old value, the new value and this data, in that order, so
    // args[2] above is the value being assigned.
    o.asObject()->watch(runtime, {"_x", doubler, Value::string("data")});
    runtime.setMember(o, "_x", Value::number(5));
    EXPECT_EQ(getText(o, "_x"), "10") << toString(runtime, o);
    EXPECT_EQ(seen, (std::vector<std::string>{"_x 1 5 data "})) << toString(runtime, o);
    // unwatch reports whether there was a watcher to remove: true the first time, false the
    // second. The assignment of 3 after it is stored as it is.
    EXPECT_TRUE(o.asObject()->unwatch(runtime, "_x"));
    EXPECT_FALSE(o.asObject()->unwatch(runtime, "_x"));
    runtime.setMember(o, "_x", Value::number(3));
    EXPECT_EQ(getText(o, "_x"), "3");
  }
}

TEST_F(ObjectModelTest, AReferenceToAGoneHostObjectReadsAsEmpty) {
  auto clip = std::make_shared<FakeClip>("clip", clipLog);
  const Value c = Value::object(runtime.wrapHost(clip));
  runtime.setMember(c, "score", Value::number(5));
  // Drops the test's only reference to the clip, while c still refers to its script object. From
  // here even "score", a variable set by script, reads as undefined, and writes are ignored
  // without an exception. The type stays "movieclip".
  clip.reset();
  EXPECT_TRUE(get(c, "score").isUndefined());
  EXPECT_TRUE(get(c, "_x").isUndefined());
  EXPECT_NO_THROW(runtime.setMember(c, "score", Value::number(6)));
  EXPECT_EQ(typeOf(c), "movieclip");
}

TEST_F(ObjectModelTest, ConstructionLinksTheInstanceToThePrototype) {
  // A native used as a constructor fills in the object it gets as self. Its undefined result is
  // not what construct returns; that is the new instance.
  NativeFunction* point = runtime.newNativeFunction([](Runtime& rt, const Value& self, std::span<const Value> args) {
    rt.setMember(self, "x", argumentAt(args, 0));
    return Value::undefined();
  });
  Object* prototype = runtime.newObject();
  runtime.setMember(Value::object(point), "prototype", Value::object(prototype));
  runtime.setMember(Value::object(prototype), "kind", Value::string("point"));
  const Value args[] = {Value::number(4)};
  Object* instance = runtime.construct(Value::object(point), args);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(getText(Value::object(instance), "x"), "4");
  EXPECT_EQ(getText(Value::object(instance), "kind"), "point");
  EXPECT_TRUE(runtime.inheritsFrom(instance, prototype));
  // The instance names its constructor itself, hidden from for..in, whatever its
  // prototype says.
  runtime.setMember(Value::object(prototype), "constructor", Value::string("the base class"));
  // Looks in the instance's own map, because a lookup through the runtime could not tell an own
  // property from an inherited one.
  const auto* own = instance->properties().find("constructor");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->value.objectOrNull(), point);
  EXPECT_TRUE(own->flags & kDontEnum);
  // Constructing something that is not a function gives null, so callers have to check the result.
  EXPECT_EQ(runtime.construct(Value::number(1), {}), nullptr);
}

// Counts are compared with the number at the start, since a new Runtime already holds its built-in
// objects. Local pointers do not keep objects alive: a and b are still in scope when they are
// collected.
TEST_F(ObjectModelTest, CollectionFreesUnreachableObjectsAndCyclesButKeepsRoots) {
  const std::size_t before = runtime.heap().objectCount();
  Object* kept = runtime.newObject();
  runtime.addRoot(kept);
  Object* child = runtime.newObject();
  runtime.setMember(Value::object(kept), "child", Value::object(child));
  // A cycle nobody reaches.
  Object* a = runtime.newObject();
  Object* b = runtime.newObject();
  runtime.setMember(Value::object(a), "b", Value::object(b));
  runtime.setMember(Value::object(b), "a", Value::object(a));
  // A variable on a live host object.
  auto clip = std::make_shared<FakeClip>("clip", clipLog);
  // Neither the clip's script object nor the handler is a root. Both survive because the clip
  // itself is alive, so a script's variables on a clip last as long as the clip.
  runtime.setMember(Value::object(runtime.wrapHost(clip)), "handler", Value::object(runtime.newObject()));

  runtime.collectGarbage();
  // Six objects were made since the first count; a and b refer only to each other and go, which
  // leaves 4.
  EXPECT_EQ(runtime.heap().objectCount(), before + 4);  // kept, child, the clip and its handler
  EXPECT_EQ(getText(Value::object(kept), "child"), "[object Object]");

  // With the root removed and the clip gone, nothing holds the remaining four, and the count
  // returns to where it started.
  runtime.removeRoot(kept);
  clip.reset();
  runtime.collectGarbage();
  EXPECT_EQ(runtime.heap().objectCount(), before);
}

TEST_F(ObjectModelTest, TheObjectLimitEndsTheScript) {
  RuntimeLimits limits;
  // The limit is set relative to the fixture's Runtime because the built-in objects count toward
  // it too; a fixed small number could already be used up while the second Runtime is being set
  // up.
  limits.maxObjects = runtime.heap().objectCount() + 10;
  Runtime small(limits);
  // None of the 100 objects is kept, and creating them must still hit the limit. No script is
  // running around newObject here, so the ScriptAbort arrives as a plain C++ exception.
  EXPECT_THROW(
      {
        for (int i = 0; i < 100; ++i) small.newObject();
      },
      ScriptAbort);
}

}  // namespace
}  // namespace quindra::avm1
