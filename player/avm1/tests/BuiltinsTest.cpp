/*
 * Exercises the built-in objects and global functions of the AVM1 script runtime as a script would
 * reach them. A fixture gives each test a Runtime, and its helpers look up a global, call a method
 * on it and turn the result into text, so most expectations compare strings and also pass through
 * the script's own toString rules. One large table checks where members live and which flags they
 * carry; the other tests check results, many from small tables of calls. Random numbers, the timer
 * and trace output are replaced through setters on the runtime, which makes their results
 * repeatable.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/Runtime.h"

namespace quindra::avm1 {
namespace {

Value num(double n) { return Value::number(n); }
Value str(const char* s) { return Value::string(s); }

// GoogleTest builds a new fixture for each test, so a changed SWF version, random source, trace
// sink or global object in one test never reaches the next. The helpers take and return script
// values and keep no state of their own besides runtime.
class BuiltinsTest : public ::testing::Test {
protected:
  // The name is read as a member of the global object, the same place a script's free names end
  // up, so a test sees what a movie would see.
  Value global(std::string_view name) { return runtime.getMember(Value::object(runtime.global()), name); }
  // base.method(args) as text.
  std::string callText(const Value& base, std::string_view method, std::initializer_list<Value> args) {
    // The named vector holds the arguments in one contiguous block that stays alive for the whole
    // call, which native functions read through a span.
    const std::vector<Value> list(args);
    // The text comes from the script conversion, so an array result reads as its elements joined
    // by commas, and undefined reads as "undefined".
    return toString(runtime, runtime.callMethod(base, method, list));
  }
  std::string math(std::string_view method, std::initializer_list<Value> args) {
    return callText(global("Math"), method, args);
  }
  Value array(std::initializer_list<Value> elements) { return Value::object(runtime.newArray(elements)); }

  Runtime runtime;
};

// Where scripts look for each built-in member, and the flags it has there: methods are
// hidden functions, constants hidden, fixed and read-only.
TEST_F(BuiltinsTest, EveryBuiltInMemberIsWhereScriptsLookWithItsFlags) {
  // Methods carry only kDontEnum, so a script may still overwrite or delete them, while the
  // constants below also refuse both. The flags are compared for equality, so an extra flag fails
  // the test just as a lacking one does.
  constexpr std::uint8_t kMethod = kDontEnum;
  constexpr std::uint8_t kConstant = kDontEnum | kDontDelete | kReadOnly;
  struct Case {
    // The object whose own map must hold the names: the prototype for methods called on instances,
    // the constructor or plain object for those called on it directly. getFullYear, for example,
    // is looked for on Date.prototype, but UTC on Date itself.
    Object* holder;
    std::vector<std::string_view> names;
    std::uint8_t flags;
    bool callable;
  };
  // Gives null when the global has no object as its prototype, which the null check on the holder
  // then reports before anything is dereferenced.
  const auto prototypeOf = [this](std::string_view name) {
    return runtime.getMember(global(name), "prototype").objectOrNull();
  };
  // The same holder may appear twice when it has both methods and constants, as Math does, because
  // flags and callable apply to a whole row. A new built-in member belongs in the row that matches
  // its holder and its flags.
  const Case cases[] = {
      {runtime.objectPrototype(),
       {"toString", "valueOf", "hasOwnProperty", "isPrototypeOf", "propertyIsEnumerable"},
       kMethod,
       true},
      {runtime.functionPrototype(), {"call", "apply"}, kMethod, true},
      {runtime.arrayPrototype(),
       {"push", "pop", "shift", "unshift", "join", "toString", "reverse", "concat", "slice", "splice", "sort",
        "sortOn"},
       kMethod,
       true},
      {global("Array").objectOrNull(),
       {"CASEINSENSITIVE", "DESCENDING", "UNIQUESORT", "RETURNINDEXEDARRAY", "NUMERIC"},
       kConstant,
       false},
      {prototypeOf("Date"),
       {"getFullYear", "getYear", "getMonth", "getDate", "getDay", "getHours", "getMinutes", "getSeconds",
        "getMilliseconds", "getTime", "getTimezoneOffset", "getUTCFullYear", "getUTCMonth", "getUTCDate", "getUTCDay",
        "getUTCHours", "getUTCMinutes", "getUTCSeconds", "getUTCMilliseconds", "setFullYear", "setYear", "setMonth",
        "setDate", "setHours", "setMinutes", "setSeconds", "setMilliseconds", "setTime", "setUTCFullYear",
        "setUTCMonth", "setUTCDate", "setUTCHours", "setUTCMinutes", "setUTCSeconds", "setUTCMilliseconds", "toString",
        "valueOf"},
       kMethod,
       true},
      {global("Date").objectOrNull(), {"UTC"}, kMethod, true},
      {prototypeOf("XMLNode"),
       {"appendChild", "cloneNode", "hasChildNodes", "insertBefore", "removeNode", "toString"},
       kMethod,
       true},
      {prototypeOf("XML"),
       {"parseXML", "createElement", "createTextNode", "load", "send", "sendAndLoad", "addRequestHeader",
        "getBytesLoaded", "getBytesTotal"},
       kMethod,
       true},
      {prototypeOf("Sound"),
       {"attachSound", "loadSound", "start", "stop", "getBytesLoaded", "getBytesTotal", "setVolume", "getVolume",
        "setPan", "getPan", "setTransform", "getTransform"},
       kMethod,
       true},
      {prototypeOf("PrintJob"), {"start", "addPage", "send"}, kMethod, true},
      {prototypeOf("TextSnapshot"),
       {"findText", "getCount", "getSelected", "getSelectedText", "getText", "hitTestTextNearPos", "setSelectColor",
        "setSelected"},
       kMethod,
       true},
      {global("System").objectOrNull(), {"setClipboard", "showSettings"}, kMethod, true},
      {global("Accessibility").objectOrNull(), {"isActive", "updateProperties"}, kMethod, true},
      {prototypeOf("SharedObject"), {"flush", "clear", "close", "getSize"}, kMethod, true},
      {global("SharedObject").objectOrNull(), {"getLocal"}, kMethod, true},
      {prototypeOf("LocalConnection"), {"connect", "send", "close", "domain"}, kMethod, true},
      {global("Camera").objectOrNull(), {"get"}, kMethod, true},
      {global("Microphone").objectOrNull(), {"get"}, kMethod, true},
      {prototypeOf("Video"), {"attachVideo", "clear"}, kMethod, true},
      {prototypeOf("NetConnection"), {"connect", "close", "call"}, kMethod, true},
      {prototypeOf("NetStream"), {"play", "pause", "close", "seek", "setBufferTime"}, kMethod, true},
      {runtime.getMember(global("System"), "security").objectOrNull(),
       {"allowDomain", "allowInsecureDomain", "loadPolicyFile"},
       kMethod,
       true},
      {runtime.getMember(global("System"), "capabilities").objectOrNull(),
       {"hasAudio", "hasPrinting", "language", "os", "playerType", "screenResolutionX", "screenResolutionY", "version"},
       kConstant,
       false},
      {runtime.stringPrototype(),
       {"toString", "valueOf", "charAt", "charCodeAt", "indexOf", "lastIndexOf", "substr", "substring", "slice",
        "toUpperCase", "toLowerCase", "split", "concat"},
       kMethod,
       true},
      {global("String").objectOrNull(), {"fromCharCode"}, kMethod, true},
      {runtime.numberPrototype(), {"toString", "valueOf"}, kMethod, true},
      {global("Number").objectOrNull(),
       {"MAX_VALUE", "MIN_VALUE", "NaN", "POSITIVE_INFINITY", "NEGATIVE_INFINITY"},
       kConstant,
       false},
      {runtime.booleanPrototype(), {"toString", "valueOf"}, kMethod, true},
      {global("Math").objectOrNull(),
       {"abs", "acos", "asin", "atan", "ceil", "cos", "exp", "floor", "log", "round", "sin", "sqrt", "tan", "atan2",
        "pow", "max", "min", "random"},
       kMethod,
       true},
      {global("Math").objectOrNull(), {"E", "LN10", "LN2", "LOG10E", "LOG2E", "PI", "SQRT1_2", "SQRT2"}, kConstant, false},
      {runtime.global(),
       {"trace", "isNaN", "isFinite", "parseInt", "parseFloat", "getTimer", "ASSetPropFlags", "escape", "unescape",
        "getVersion", "updateAfterEvent", "ASnative"},
       kMethod,
       true},
      {runtime.global(), {"NaN", "Infinity"}, kConstant, false},
  };
  for (const Case& c : cases) {
    // ASSERT rather than EXPECT, because the next lines dereference the holder; a failure here
    // ends the test instead of crashing it.
    ASSERT_NE(c.holder, nullptr);
    for (std::string_view name : c.names) {
      // The lookup goes to the holder's own property map and not through getMember, since the slot
      // is needed for its flags and an inherited toString must not pass for the one that
      // Array.prototype has to hold itself.
      const PropertyMap::Slot* slot = c.holder->properties().find(name);
      ASSERT_NE(slot, nullptr) << name;
      EXPECT_EQ(slot->flags, c.flags) << name;
      const Object* value = slot->value.objectOrNull();
      // A constant such as a number or a string has no object behind it, so value is null and
      // counts as not callable.
      EXPECT_EQ(value && value->isCallable(), c.callable) << name;
    }
  }
  // For each class the prototype must exist and its constructor member must lead back to the very
  // object found under the global name. Pointers are compared, so an equal-looking copy of the
  // constructor would fail.
  for (std::string_view name :
       {"Object", "Function", "Array", "String", "Number", "Boolean", "Date", "XML", "XMLNode", "Sound", "PrintJob",
        "TextSnapshot", "SharedObject", "LocalConnection", "Camera", "Microphone", "Video", "NetConnection",
        "NetStream", "Error"}) {
    EXPECT_NE(prototypeOf(name), nullptr) << name;
    EXPECT_EQ(runtime.getMember(Value::object(prototypeOf(name)), "constructor").objectOrNull(),
              global(name).objectOrNull())
        << name;
  }
}

TEST_F(BuiltinsTest, MathFunctions) {
  struct Case {
    const char* method;
    // An initializer_list only refers to its values. Their lifetime is extended to that of the
    // cases array because they are written in its braces, so a Case must not be copied to
    // somewhere that outlives cases.
    std::initializer_list<Value> args;
    const char* result;
  };
  // Arguments go through ToNumber first, hence "7.9" floors to 7 and "x" turns max into NaN. round
  // sends halves upwards, as floor(x + 0.5) does: -2.5 gives floor(-2.0) = -2 and -2.6 gives
  // floor(-2.1) = -3, whereas std::round would give -3 for both. Without arguments max and min
  // return the value that any number would replace, and floor has only undefined to convert, which
  // is NaN.
  const Case cases[] = {
      {"floor", {num(2.7)}, "2"},
      {"floor", {num(-2.5)}, "-3"},
      {"floor", {str("7.9")}, "7"},
      {"ceil", {num(2.1)}, "3"},
      {"round", {num(2.5)}, "3"},
      {"round", {num(-2.5)}, "-2"},
      {"round", {num(-2.6)}, "-3"},
      {"abs", {num(-4)}, "4"},
      {"sqrt", {num(225)}, "15"},
      {"sqrt", {num(-1)}, "NaN"},
      {"max", {num(3), num(9), num(4)}, "9"},
      {"max", {num(3), str("x")}, "NaN"},
      {"max", {}, "-Infinity"},
      {"min", {num(3), num(-9)}, "-9"},
      {"min", {}, "Infinity"},
      {"pow", {num(2), num(10)}, "1024"},
      {"floor", {}, "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(math(c.method, c.args), c.result) << c.method;
  // Number to text keeps 15 significant digits, so the last 3 of the double's 3.141592653589793 is
  // gone.
  EXPECT_EQ(toString(runtime, runtime.getMember(global("Math"), "PI")), "3.14159265358979");
}

TEST_F(BuiltinsTest, MathRandomComesFromTheInjectedSourceOrTheSeededGenerator) {
  // The source's value must reach the script unchanged, neither scaled nor rounded.
  runtime.setRandomSource([] { return 0.25; });
  EXPECT_EQ(math("random", {}), "0.25");
  runtime.seedRandom(42);
  const std::string first = math("random", {});
  // Seeding again with the same number must bring back the same first result, which lets a run be
  // repeated.
  runtime.seedRandom(42);
  EXPECT_EQ(math("random", {}), first);
  // The range is half open: scripts write Math.floor(Math.random() * n) to get 0 to n - 1, and a
  // result of exactly 1 would give n. ASSERT stops at the first bad value instead of reporting up
  // to a thousand.
  for (int i = 0; i < 1000; ++i) {
    const double r = toNumber(runtime, runtime.callMethod(global("Math"), "random", {}));
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 1);
  }
}

TEST_F(BuiltinsTest, StringMethods) {
  const Value s = str("Moltiplicazione");
  struct Case {
    const char* method;
    std::initializer_list<Value> args;
    const char* result;
  };
  // The word has 15 characters, with "i" at 4, 7 and 11. substr takes a start and a length,
  // substring and slice a start and an end. A negative start counts from the end in substr and
  // slice, so -4 becomes 15 - 4 = 11; substring instead raises it to 0, and swaps its bounds when
  // they are reversed, so (5, 2) reads 2 to 5. concat turns the number 1 into text.
  const Case cases[] = {
      {"charAt", {num(1)}, "o"},
      {"charAt", {num(99)}, ""},
      {"charCodeAt", {num(0)}, "77"},
      {"charCodeAt", {num(-1)}, "NaN"},
      {"indexOf", {str("i")}, "4"},
      {"indexOf", {str("i"), num(5)}, "7"},
      {"indexOf", {str("zz")}, "-1"},
      {"lastIndexOf", {str("i")}, "11"},
      {"substr", {num(2), num(3)}, "lti"},
      {"substr", {num(-4)}, "ione"},
      {"substring", {num(5), num(2)}, "lti"},
      {"substring", {num(-3), num(2)}, "Mo"},
      {"slice", {num(-4), num(-1)}, "ion"},
      {"toUpperCase", {}, "MOLTIPLICAZIONE"},
      {"toLowerCase", {}, "moltiplicazione"},
      {"concat", {num(1), str("x")}, "Moltiplicazione1x"},
  };
  for (const Case& c : cases) EXPECT_EQ(callText(s, c.method, c.args), c.result) << c.method;
  // Case mapping has to cover accented letters, not just ASCII.
  EXPECT_EQ(callText(str("perché è così"), "toUpperCase", {}), "PERCHÉ È COSÌ");
  // Length and index count characters, not UTF-8 bytes: "però" takes 5 bytes but has length 4, and
  // index 3 is the whole "ò".
  EXPECT_EQ(toString(runtime, runtime.getMember(str("però"), "length")), "4");
  EXPECT_EQ(callText(str("però"), "charAt", {num(3)}), "ò");
}

TEST_F(BuiltinsTest, StringSplitAndFromCharCode) {
  // The result is an array shown as text, so the comma marks the cut: the elements are "3" and
  // "7=21".
  EXPECT_EQ(callText(str("3x7=21"), "split", {str("x")}), "3,7=21");
  EXPECT_EQ(callText(str("abc"), "split", {str("")}), "a,b,c");
  // The second argument limits the number of elements, and the remainder "c" is dropped rather
  // than left on the last element.
  EXPECT_EQ(callText(str("a,b,c"), "split", {str(","), num(2)}), "a,b");
  // Without a delimiter the whole string becomes the one element.
  EXPECT_EQ(callText(str("abc"), "split", {}), "abc");
  // The codes 67, 105, 97 and 111 are C, i, a and o; each argument adds one character.
  EXPECT_EQ(callText(global("String"), "fromCharCode", {num(67), num(105), num(97), num(111)}), "Ciao");
}

TEST_F(BuiltinsTest, ArrayMethods) {
  // All lines down to reverse work on this one array, so their order matters. It goes from [1, 2]
  // to [1, 2, 3, x] by push, [1, 2, 3] by pop, [2, 3] by shift and [0, 2, 3] by unshift. slice and
  // concat leave it alone, splice makes it [0, a, b, 3] and reverse [3, b, a, 0].
  const Value a = array({num(1), num(2)});
  // push and unshift return the new length, pop and shift the element they took out.
  EXPECT_EQ(callText(a, "push", {num(3), str("x")}), "4");
  EXPECT_EQ(callText(a, "join", {}), "1,2,3,x");
  EXPECT_EQ(callText(a, "join", {str(" - ")}), "1 - 2 - 3 - x");
  EXPECT_EQ(callText(a, "pop", {}), "x");
  EXPECT_EQ(callText(a, "shift", {}), "1");
  EXPECT_EQ(callText(a, "unshift", {num(0)}), "3");
  EXPECT_EQ(callText(a, "toString", {}), "0,2,3");
  EXPECT_EQ(callText(a, "slice", {num(1)}), "2,3");
  // An array argument adds its elements and any other argument adds itself, so [8] and 9 each
  // contribute one element.
  EXPECT_EQ(callText(a, "concat", {array({num(8)}), num(9)}), "0,2,3,8,9");
  // Removes one element at index 1, puts "a" and "b" in its place, and returns the removed
  // elements, here just 2.
  EXPECT_EQ(callText(a, "splice", {num(1), num(1), str("a"), str("b")}), "2");
  EXPECT_EQ(callText(a, "reverse", {}), "3,b,a,0");
  // undefined and null are written out by name, unlike in ECMAScript, where join leaves them
  // blank.
  EXPECT_EQ(callText(array({Value::undefined(), Value::null(), num(1)}), "join", {}), "undefined,null,1");
  EXPECT_EQ(callText(array({}), "pop", {}), "undefined");
}

TEST_F(BuiltinsTest, ArrayConstructorTakesALengthOrTheElements) {
  const Value ctor = global("Array");
  // A single number is taken as the length, while two or more arguments are the elements, so [4]
  // cannot be built this way.
  const Value four[] = {num(4)};
  const Value two[] = {num(4), num(5)};
  EXPECT_EQ(toString(runtime, runtime.getMember(Value::object(runtime.construct(ctor, four)), "length")), "4");
  EXPECT_EQ(toString(runtime, Value::object(runtime.construct(ctor, two))), "4,5");
  // Calling Array without new gives the same array as constructing it.
  EXPECT_EQ(toString(runtime, runtime.call(ctor, Value::undefined(), two)), "4,5");
}

TEST_F(BuiltinsTest, ObjectNumberStringAndBooleanConstructors) {
  // Called as functions these three convert and return a primitive; constructed, as further down,
  // they make an object around the value.
  EXPECT_EQ(callText(Value::object(runtime.global()), "Number", {str("0x10")}), "16");
  EXPECT_EQ(callText(Value::object(runtime.global()), "String", {num(2.5)}), "2.5");
  // Under the rules of SWF 7 a string's truth does not depend on what it spells, so "false" is
  // true.
  EXPECT_EQ(callText(Value::object(runtime.global()), "Boolean", {str("false")}), "true");
  const Value five[] = {num(5)};
  const Value boxed = Value::object(runtime.construct(global("Number"), five));
  EXPECT_EQ(toNumber(runtime, boxed), 5);
  // The argument is the radix: 5 is 101 in base 2, and 255 is ff in base 16. The second call shows
  // that a primitive number finds the method without being boxed first.
  EXPECT_EQ(callText(boxed, "toString", {num(2)}), "101");
  EXPECT_EQ(callText(num(255), "toString", {num(16)}), "ff");
  const Value text[] = {str("aè")};
  const Value boxedText = Value::object(runtime.construct(global("String"), text));
  EXPECT_EQ(toString(runtime, runtime.getMember(boxedText, "length")), "2");
  // length belongs to the String object itself and is not inherited from its prototype.
  EXPECT_EQ(callText(boxedText, "hasOwnProperty", {str("length")}), "true");
  const Value o = Value::object(runtime.construct(global("Object"), {}));
  runtime.setMember(o, "own", num(1));
  EXPECT_EQ(callText(o, "hasOwnProperty", {str("own")}), "true");
  // toString is reachable from o but lives on Object.prototype, so it is not o's own.
  EXPECT_EQ(callText(o, "hasOwnProperty", {str("toString")}), "false");
}

TEST_F(BuiltinsTest, ErrorsKeepTheirMessageAndPrintIt) {
  const Value message[] = {str("too big")};
  const Value withMessage = Value::object(runtime.construct(global("Error"), message));
  const Value without = Value::object(runtime.construct(global("Error"), {}));
  EXPECT_EQ(toString(runtime, runtime.getMember(withMessage, "message")), "too big");
  EXPECT_EQ(callText(withMessage, "toString", {}), "too big");
  // With no message given, toString falls back to "Error", the same text that name holds.
  EXPECT_EQ(callText(without, "toString", {}), "Error");
  EXPECT_EQ(toString(runtime, runtime.getMember(withMessage, "name")), "Error");
  EXPECT_TRUE(runtime.isInstanceOf(withMessage.objectOrNull(), global("Error")));
  // Only message shows up in a for..in loop; name can be read but must stay out of the
  // enumeration.
  EXPECT_EQ(runtime.enumerate(withMessage), std::vector<std::string>{"message"});
}

// A member of a later version comes and goes with the movie's version.
TEST_F(BuiltinsTest, PropertyIsEnumerableIsOfferedToSwf7MoviesOnly) {
  // Asks the prototype's map directly, since the question is whether the slot exists at all for
  // the current version.
  const auto offered = [this] { return runtime.objectPrototype()->properties().find("propertyIsEnumerable") != nullptr; };
  // No version has been set yet, so this also fixes that a new Runtime starts with a version that
  // has the member.
  EXPECT_TRUE(offered());
  runtime.setSwfVersion(6);
  EXPECT_FALSE(offered());
  EXPECT_TRUE(runtime.objectPrototype()->properties().find("isPrototypeOf"));
  // The collection runs while the prototype does not hold the function. Going back to version 7
  // must still bring back a working one, so the runtime may not depend on the prototype alone to
  // keep it alive.
  runtime.collectGarbage();
  runtime.setSwfVersion(7);
  ASSERT_TRUE(offered());
  const Value o = Value::object(runtime.newObject());
  runtime.setMember(o, "x", num(1));
  EXPECT_EQ(callText(o, "propertyIsEnumerable", {str("x")}), "true");
}

// With no names ASSetPropFlags reaches __proto__ too, which is no property of the map.
TEST_F(BuiltinsTest, ASSetPropFlagsOfEveryNameShowsTheProtoMember) {
  const Value g = Value::object(runtime.global());
  const Value o = Value::object(runtime.newObject());
  runtime.setMember(o, "a", num(1));
  EXPECT_EQ(runtime.enumerate(o), std::vector<std::string>{"a"});
  // The arguments are the object, the names, the flags to set and the flags to clear. null stands
  // for all names, so this sets nothing and clears kDontEnum everywhere.
  runtime.callMethod(g, "ASSetPropFlags", std::vector<Value>{o, Value::null(), num(0), num(kDontEnum)});
  EXPECT_EQ(runtime.enumerate(o), (std::vector<std::string>{"__proto__", "a"}));
  // Setting kDontEnum on that one name hides it again and leaves "a" visible; the flags to clear
  // may be left out.
  runtime.callMethod(g, "ASSetPropFlags", std::vector<Value>{o, str("__proto__"), num(kDontEnum)});
  EXPECT_EQ(runtime.enumerate(o), std::vector<std::string>{"a"});
}

TEST_F(BuiltinsTest, GlobalFunctions) {
  const Value g = Value::object(runtime.global());
  // Both parsers stop at the first character that does not fit and keep what they have read so
  // far, so a unit after the number does no harm.
  EXPECT_EQ(callText(g, "parseInt", {str("12px")}), "12");
  EXPECT_EQ(callText(g, "parseFloat", {str("2.5em")}), "2.5");
  // The argument is converted with ToNumber first: undefined becomes NaN, while the string "3"
  // becomes a number.
  EXPECT_EQ(callText(g, "isNaN", {Value::undefined()}), "true");
  EXPECT_EQ(callText(g, "isNaN", {str("3")}), "false");
  EXPECT_EQ(callText(g, "isFinite", {num(1)}), "true");
  // A fixed clock makes getTimer predictable; its value comes back as given.
  runtime.setTimerSource([] { return 1234.0; });
  EXPECT_EQ(callText(g, "getTimer", {}), "1234");
}

TEST_F(BuiltinsTest, EscapeAndUnescape) {
  const Value g = Value::object(runtime.global());
  struct Case {
    const char* function;
    const char* text;
    const char* result;
  };
  // escape leaves letters and digits alone and writes the rest as % and two upper-case hex digits
  // for each UTF-8 byte, so "è" becomes %C3%A8. Unlike JavaScript's escape it also encodes the
  // dot, the underscore and the hyphen. unescape drops an unfinished sequence at the end, as in
  // "a%4", and turns bytes that are not valid UTF-8, such as FF, into U+FFFD, whose bytes are EF
  // BF BD.
  const Case cases[] = {
      {"escape", "a b&c=1.5_-", "a%20b%26c%3D1%2E5%5F%2D"},
      {"escape", "è", "%C3%A8"},
      {"unescape", "a%20b%2Bc", "a b+c"},
      {"unescape", "%C3%A8%", "è"},
      {"unescape", "a%4", "a"},
      {"unescape", "%FF", "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(callText(g, c.function, {str(c.text)}), c.result) << c.function << " " << c.text;
  }
}

TEST_F(BuiltinsTest, ASnativeReachesMathByIndexAndNothingElse) {
  const Value g = Value::object(runtime.global());
  // The first number picks the group of functions and the second one the function in it: in group
  // 200, index 9 is sqrt and 17 is pow. These indexes are part of what scripts rely on and do not
  // follow the order of the names in the member table above.
  const Value sqrt = runtime.callMethod(g, "ASnative", std::vector<Value>{num(200), num(9)});
  // this is undefined here, so the Math functions may not rely on being called through Math.
  EXPECT_EQ(toString(runtime, runtime.call(sqrt, Value::undefined(), std::vector<Value>{num(81)})), "9");
  const Value pow = runtime.callMethod(g, "ASnative", std::vector<Value>{num(200), num(17)});
  EXPECT_EQ(toString(runtime, runtime.call(pow, Value::undefined(), std::vector<Value>{num(2), num(5)})), "32");
  // -1 and 18 lie just outside the indexes in use, and must give undefined rather than read past
  // either end of the table.
  for (double index : {-1.0, 18.0}) EXPECT_EQ(callText(g, "ASnative", {num(200), num(index)}), "undefined");
  EXPECT_EQ(callText(g, "ASnative", {num(1), num(0)}), "undefined");
}

TEST_F(BuiltinsTest, SoundKeepsItsSettingsAndTheDevicesAreAbsent) {
  const Value sound = Value::object(runtime.construct(global("Sound"), {}));
  EXPECT_EQ(callText(sound, "getVolume", {}), "100");
  EXPECT_EQ(callText(sound, "getPan", {}), "0");
  callText(sound, "setVolume", {num(40)});
  callText(sound, "setPan", {num(-30)});
  EXPECT_EQ(callText(sound, "getVolume", {}), "40");
  EXPECT_EQ(callText(sound, "getPan", {}), "-30");
  // Only lr is given, so the other fields must keep their values. ll still reads 100 although the
  // volume was set to 40, which shows that the volume and the transform are stored apart.
  const Value transform = Value::object(runtime.newObject());
  runtime.setMember(transform, "lr", num(50));
  callText(sound, "setTransform", {transform});
  const Value read = runtime.callMethod(sound, "getTransform", {});
  EXPECT_EQ(toString(runtime, runtime.getMember(read, "ll")) + " " + toString(runtime, runtime.getMember(read, "lr")),
            "100 50");
  const Value job = Value::object(runtime.construct(global("PrintJob"), {}));
  // false tells the script that printing cannot go ahead, so it should add no pages.
  EXPECT_EQ(callText(job, "start", {}), "false");
  EXPECT_EQ(callText(global("System"), "toString", {}), "[object Object]");
  // The two ways of asking for the version must agree; comparing them avoids writing the version
  // text into the test.
  EXPECT_EQ(callText(Value::object(runtime.global()), "getVersion", {}),
            toString(runtime, runtime.getMember(runtime.getMember(global("System"), "capabilities"), "version")));
}

TEST_F(BuiltinsTest, SharedObjectsKeepTheirDataByNameWhileTheMoviePlays) {
  const Value shared = global("SharedObject");
  const Value scores = runtime.callMethod(shared, "getLocal", std::vector<Value>{str("punteggi")});
  runtime.setMember(runtime.getMember(scores, "data"), "best", num(9));
  EXPECT_EQ(callText(scores, "flush", {}), "true");
  const Value again = runtime.callMethod(shared, "getLocal", std::vector<Value>{str("punteggi")});
  // The same name must give the very same object, not a second one with equal content, so that
  // changes made through either are seen by both.
  EXPECT_EQ(again.objectOrNull(), scores.objectOrNull());
  EXPECT_EQ(toString(runtime, runtime.getMember(runtime.getMember(again, "data"), "best")), "9");
  // The path in the second argument is part of the key: the same name under "/" is another object.
  const Value elsewhere = runtime.callMethod(shared, "getLocal", std::vector<Value>{str("punteggi"), str("/")});
  EXPECT_NE(elsewhere.objectOrNull(), scores.objectOrNull());
  // scores is used again after this, so the shared object and its data must survive a collection.
  runtime.collectGarbage();
  callText(scores, "clear", {});
  // data is read anew from scores, so the check holds whether clear empties the data object or
  // puts another in its place.
  EXPECT_EQ(toString(runtime, runtime.getMember(runtime.getMember(scores, "data"), "best")), "undefined");
  EXPECT_EQ(callText(global("Camera"), "get", {}), "null");
}

TEST_F(BuiltinsTest, TraceWritesToTheInjectedSink) {
  std::vector<std::string> lines;
  // The sink copies the line because a string_view need not stay valid after the call. lines is
  // captured by reference and runtime outlives it, so trace may only run within this test's body.
  runtime.setTraceSink([&lines](std::string_view line) { lines.emplace_back(line); });
  runtime.callMethod(Value::object(runtime.global()), "trace", std::vector<Value>{num(0.5)});
  runtime.callMethod(Value::object(runtime.global()), "trace", std::vector<Value>{Value::undefined()});
  EXPECT_EQ(lines, (std::vector<std::string>{"0.5", "undefined"}));
}

TEST_F(BuiltinsTest, FunctionCallAndApplySetThis) {
  // Reports the name of its this and the number of its arguments, so one string shows both things
  // that call and apply have to pass on.
  NativeFunction* whoAmI = runtime.newNativeFunction([](Runtime& rt, const Value& self, std::span<const Value> args) {
    return Value::string(toString(rt, rt.getMember(self, "name")) + ":" + std::to_string(args.size()));
  });
  const Value f = Value::object(whoAmI);
  const Value me = Value::object(runtime.newObject());
  runtime.setMember(me, "name", str("me"));
  // The first argument becomes this and is not counted, which leaves 2; apply instead spreads the
  // array into 3 separate arguments.
  EXPECT_EQ(callText(f, "call", {me, num(1), num(2)}), "me:2");
  EXPECT_EQ(callText(f, "apply", {me, array({num(1), num(2), num(3)})}), "me:3");
}

}  // namespace
}  // namespace quindra::avm1
