#include <gtest/gtest.h>

#include "player/avm1/Conversions.h"
#include "player/avm1/tests/ScriptFixture.h"

namespace quindra::avm1::testing {
namespace {

class InterpreterFunctionsTest : public ScriptFixture {};

TEST_F(InterpreterFunctionsTest, DefineFunctionTakesParametersByNameAndReturnsAValue) {
  EXPECT_EQ(trace(R"(
    DefineFunction "add" ("a", "b") {
      Push "a"
      GetVariable
      Push "b"
      GetVariable
      Add2
      Return
    }
    Push 4, 3, 2, "add"
    CallFunction
    Trace
    Push 1, "add"
    CallFunction
    Trace
    Push "add"
    GetVariable
    Trace)"),
            (Lines{"7", "NaN", "[type Function]"}));
}

TEST_F(InterpreterFunctionsTest, LocalsStayInTheCallAndOtherAssignmentsReachTheTimeline) {
  EXPECT_EQ(trace(R"(
    DefineFunction "f" () {
      Push "local", 1
      DefineLocal
      Push "shared", 2
      SetVariable
      Push "local"
      GetVariable
      Trace
    }
    Push 0, "f"
    CallFunction
    Pop
    Push "local"
    GetVariable
    Trace
    Push "shared"
    GetVariable
    Trace)"),
            (Lines{"1", "undefined", "2"}));
}

TEST_F(InterpreterFunctionsTest, ClosuresSeeTheScopeTheyWereDefinedIn) {
  // function counter() { var n = 0; return function () { n++; return n; }; }
  EXPECT_EQ(trace(R"(
    DefineFunction "counter" () {
      Push "n", 0
      DefineLocal
      DefineFunction () {
        Push "n", "n"
        GetVariable
        Increment
        SetVariable
        Push "n"
        GetVariable
        Return
      }
      Return
    }
    Push "next", 0, "counter"
    CallFunction
    SetVariable
    Push 0, "next"
    CallFunction
    Trace
    Push 0, "next"
    CallFunction
    Trace
    Push "n"
    GetVariable
    Trace)"),
            (Lines{"1", "2", "undefined"}));
}

TEST_F(InterpreterFunctionsTest, ThisAndArgumentsOfAPlainFunction) {
  EXPECT_EQ(trace(R"(
    DefineFunction "f" () {
      Push "this"
      GetVariable
      Trace
      Push "arguments"
      GetVariable
      Push "length"
      GetMember
      Trace
      Push "arguments"
      GetVariable
      Push 1
      GetMember
      Trace
    }
    Push "b", "a", 2, "f"
    CallFunction
    Pop)"),
            (Lines{"_level0", "2", "b"}));
}

// A plain call's `this` is the object its name was found on: the timeline, a With
// object, or for a function among a call's locals the global object, which prints as
// "[type Object]". call and apply without an object give the global object too, and a
// CallMethod without a name calls with this undefined.
TEST_F(InterpreterFunctionsTest, APlainCallsThisIsTheObjectTheNameWasFoundOn) {
  EXPECT_EQ(trace(R"(
    DefineFunction "show" () {
      Push "this"
      GetVariable
      Trace
      Push "this"
      GetVariable
      Push "_global"
      GetVariable
      StrictEquals
      Trace
    }
    Push 0, "show"
    CallFunction
    Pop
    Push "o", "name", "o", "m", "show"
    GetVariable
    Push 2
    InitObject
    SetVariable
    Push "o"
    GetVariable
    With {
      Push 0, "m"
      CallFunction
      Pop
    }
    DefineFunction "outer" () {
      Push "inner", "show"
      GetVariable
      DefineLocal
      Push 0, "inner"
      CallFunction
      Pop
    }
    Push 0, "outer"
    CallFunction
    Pop
    Push null, 1, "show"
    GetVariable
    Push "call"
    CallMethod
    Pop
    Push 0, "show"
    GetVariable
    Push "apply"
    CallMethod
    Pop
    Push 0, "show"
    GetVariable
    Push undefined
    CallMethod
    Pop)"),
            (Lines{"_level0", "false", "[object Object]", "false", "[type Object]", "true", "[type Object]", "true",
                   "[type Object]", "true", "undefined", "false"}));
}

TEST_F(InterpreterFunctionsTest, MethodCallsBindThis) {
  EXPECT_EQ(trace(R"(
    Push "o", "name", "obj", 1
    InitObject
    SetVariable
    Push "o"
    GetVariable
    Push "who"
    DefineFunction () {
      Push "this"
      GetVariable
      Push "name"
      GetMember
      Return
    }
    SetMember
    Push 0, "o"
    GetVariable
    Push "who"
    CallMethod
    Trace
    Push 2.5, 1, "Math"
    GetVariable
    Push "floor"
    CallMethod
    Trace
    Push 0, "s"
    Push "toUpperCase"
    CallMethod
    Trace)"),
            (Lines{"obj", "2", "S"}));
}

TEST_F(InterpreterFunctionsTest, ConstructorsPrototypesAndInstanceOf) {
  // function P(x) { this.x = x; }  P.prototype.twice = function () { return this.x * 2; };
  EXPECT_EQ(trace(R"(
    DefineFunction "P" ("x") {
      Push "this"
      GetVariable
      Push "x", "x"
      GetVariable
      SetMember
    }
    Push "P"
    GetVariable
    Push "prototype"
    GetMember
    Push "twice"
    DefineFunction () {
      Push "this"
      GetVariable
      Push "x"
      GetMember
      Push 2
      Multiply
      Return
    }
    SetMember
    Push "p", 21, 1, "P"
    NewObject
    SetVariable
    Push 0, "p"
    GetVariable
    Push "twice"
    CallMethod
    Trace
    Push "p"
    GetVariable
    Push "P"
    GetVariable
    InstanceOf
    Trace
    Push 3, 1, "Array"
    NewObject
    Push "length"
    GetMember
    Trace
    Push 0, "Math"
    GetVariable
    Push "max"
    NewMethod
    TypeOf
    Trace)"),
            (Lines{"42", "true", "3", "object"}));
}

TEST_F(InterpreterFunctionsTest, RegistersAtTheTopAndInDefineFunction2) {
  EXPECT_EQ(trace(R"(
    Push 5
    StoreRegister r:3
    Pop
    Push r:3
    Trace
    DefineFunction2 "sq" (r:1 "x", "y") registers=3 suppress=this,arguments,super {
      Push r:1, r:1
      Multiply
      Push "y"
      GetVariable
      Add2
      Return
    }
    Push "!", 9, 2, "sq"
    CallFunction
    Trace
    Push r:3
    Trace)"),
            (Lines{"5", "81!", "5"}));
}

TEST_F(InterpreterFunctionsTest, DefineFunction2PreloadsTakeRegistersInOrder) {
  // this, arguments, _root, _parent and _global into registers 1 to 5; _parent of the
  // defining timeline (the kid clip) is the root.
  const auto outcome = interpreter.runActions(makeCode(assemble(R"(
    DefineFunction2 "f" () registers=6 preload=this,arguments,root,parent,global {
      Push r:1
      Trace
      Push r:2
      Push "length"
      GetMember
      Trace
      Push r:3
      Trace
      Push r:4
      Trace
      Push r:5
      Push "Math"
      GetMember
      TypeOf
      Trace
      Push "this"
      GetVariable
      Trace
      Push "arguments"
      GetVariable
      TypeOf
      Trace
    }
    Push 1, 2, 3, 3, "f"
    CallFunction
    Pop
    End)")),
                                              runtime.wrapHost(kid));
  ASSERT_TRUE(outcome.ok()) << outcome.error->message;
  // `this` stays reachable by name (it is never stored as a variable, the name is the
  // frame's this); `arguments` was preloaded, not created as a local.
  EXPECT_EQ(traces, (Lines{"_level0.kid", "3", "_level0", "_level0", "object", "_level0.kid", "undefined"}));
}

TEST_F(InterpreterFunctionsTest, APreloadedSuperTakesItsRegisterBetweenArgumentsAndGlobal) {
  // B extends A; B.prototype.hello reaches A's hello through super in its register.
  EXPECT_EQ(trace(R"(
    DefineFunction "A" () {
    }
    Push "A"
    GetVariable
    Push "prototype"
    GetMember
    Push "hello"
    DefineFunction () {
      Push "A.hello"
      Return
    }
    SetMember
    DefineFunction "B" () {
    }
    Push "B"
    GetVariable
    Push "A"
    GetVariable
    Extends
    Push "B"
    GetVariable
    Push "prototype"
    GetMember
    Push "hello"
    DefineFunction2 () registers=4 preload=arguments,super,global suppress=this {
      Push r:1, "length"
      GetMember
      Trace
      Push 0, r:2, "hello"
      CallMethod
      Trace
      Push r:3, "Math"
      GetMember
      TypeOf
      Trace
      Push "super"
      GetVariable
      TypeOf
      Trace
    }
    SetMember
    Push "b", 0, "B"
    NewObject
    SetVariable
    Push "y", "x", 2, "b"
    GetVariable
    Push "hello"
    CallMethod
    Pop)"),
            (Lines{"2", "A.hello", "object", "undefined"}));
}

// Three classes, C extends B extends A: each constructor and method calls its base's
// through super, so each super must start one prototype further up than the last.
TEST_F(InterpreterFunctionsTest, SuperReachesEachBaseClassInTurn) {
  EXPECT_EQ(trace(R"(
    DefineFunction "A" ("n") {
      Push "A ", "n"
      GetVariable
      Add2
      Trace
      Push "this"
      GetVariable
      Push "n", "n"
      GetVariable
      SetMember
    }
    DefineFunction "B" ("n") {
      Push "n"
      GetVariable
      Push 1
      Add2
      Push 1, "super"
      GetVariable
      Push undefined
      CallMethod
      Pop
    }
    DefineFunction "C" ("n") {
      Push "n"
      GetVariable
      Push 1
      Add2
      Push 1, "super"
      CallFunction
      Pop
    }
    Push "B"
    GetVariable
    Push "A"
    GetVariable
    Extends
    Push "C"
    GetVariable
    Push "B"
    GetVariable
    Extends
    Push "A"
    GetVariable
    Push "prototype"
    GetMember
    Push "who"
    DefineFunction () {
      Push "A", "this"
      GetVariable
      Push "n"
      GetMember
      Add2
      Return
    }
    SetMember
    Push "B"
    GetVariable
    Push "prototype"
    GetMember
    Push "who"
    DefineFunction () {
      Push "B", 0, "super"
      GetVariable
      Push "who"
      CallMethod
      Add2
      Return
    }
    SetMember
    Push "C"
    GetVariable
    Push "prototype"
    GetMember
    Push "who"
    DefineFunction2 () registers=2 preload=super {
      Push "C", 0, r:1, "who"
      CallMethod
      Add2
      Return
    }
    SetMember
    Push "c", 1, 1, "C"
    NewObject
    SetVariable
    Push 0, "c"
    GetVariable
    Push "who"
    CallMethod
    Trace)"),
            (Lines{"A 3", "CBA3"}));
}

// C extends B extends A, and only A and B have the method: called on a C, B's method is
// found on B's prototype, so its super starts at A's.
TEST_F(InterpreterFunctionsTest, SuperOfAnInheritedMethodStartsAboveThePrototypeHoldingIt) {
  EXPECT_EQ(trace(R"(
    DefineFunction "A" () {
    }
    DefineFunction "B" () {
    }
    DefineFunction "C" () {
    }
    Push "B"
    GetVariable
    Push "A"
    GetVariable
    Extends
    Push "C"
    GetVariable
    Push "B"
    GetVariable
    Extends
    Push "A"
    GetVariable
    Push "prototype"
    GetMember
    Push "m"
    DefineFunction () {
      Push "A"
      Return
    }
    SetMember
    Push "B"
    GetVariable
    Push "prototype"
    GetMember
    Push "m"
    DefineFunction () {
      Push "B", 0, "super"
      GetVariable
      Push "m"
      CallMethod
      Add2
      Return
    }
    SetMember
    Push 0, "C"
    NewObject
    Push "m"
    CallMethod
    Trace)"),
            (Lines{"BA"}));
}

// ImplementsOp names interfaces of a class; instanceof and CastOp answer for them, for an
// interface's own base interfaces, and for the classes that extend the implementing one.
TEST_F(InterpreterFunctionsTest, InstanceOfAnswersForImplementedInterfaces) {
  EXPECT_EQ(trace(R"(
    DefineFunction "Shape" () {
    }
    DefineFunction "Round" () {
    }
    DefineFunction "Other" () {
    }
    DefineFunction "Circle" () {
    }
    DefineFunction "Ring" () {
    }
    Push "Round"
    GetVariable
    Push "Shape"
    GetVariable
    Extends
    Push "Ring"
    GetVariable
    Push "Circle"
    GetVariable
    Extends
    Push "Round"
    GetVariable
    Push 1, "Circle"
    GetVariable
    ImplementsOp
    Push "r", 0, "Ring"
    NewObject
    SetVariable
    Push "r"
    GetVariable
    Push "Round"
    GetVariable
    InstanceOf
    Trace
    Push "r"
    GetVariable
    Push "Shape"
    GetVariable
    InstanceOf
    Trace
    Push "r"
    GetVariable
    Push "Other"
    GetVariable
    InstanceOf
    Trace
    Push "Shape"
    GetVariable
    Push "r"
    GetVariable
    CastOp
    Push "r"
    GetVariable
    StrictEquals
    Trace
    Push "Other"
    GetVariable
    Push "r"
    GetVariable
    CastOp
    Trace)"),
            (Lines{"true", "true", "false", "true", "null"}));
}

TEST_F(InterpreterFunctionsTest, WithoutSuppressFlagsThisAndArgumentsAreLocals) {
  EXPECT_EQ(trace(R"(
    DefineFunction2 "f" () registers=1 {
      Push "arguments"
      GetVariable
      Push 0
      GetMember
      Trace
    }
    DefineFunction2 "g" () registers=1 suppress=arguments {
      Push "arguments"
      GetVariable
      TypeOf
      Trace
    }
    Push "x", 1, "f"
    CallFunction
    Pop
    Push "x", 1, "g"
    CallFunction
    Pop)"),
            (Lines{"x", "undefined"}));
}

TEST_F(InterpreterFunctionsTest, WithPutsAnObjectOnTheScopeChain) {
  EXPECT_EQ(trace(R"(
    Push "o", "v", "inner", 1
    InitObject
    SetVariable
    Push "v", "outer"
    SetVariable
    Push "o"
    GetVariable
    With {
      Push "v"
      GetVariable
      Trace
      Push "v", "changed"
      SetVariable
    }
    Push "v"
    GetVariable
    Trace
    Push "o"
    GetVariable
    Push "v"
    GetMember
    Trace)"),
            (Lines{"inner", "outer", "changed"}));
}

TEST_F(InterpreterFunctionsTest, TryCatchFinally) {
  EXPECT_EQ(trace(R"(
    Try "e" {
      Push "boom"
      Throw
      Push "not reached"
      Trace
    } catch {
      Push "caught "
      Push "e"
      GetVariable
      Add2
      Trace
    } finally {
      Push "finally"
      Trace
    }
    DefineFunction "thrower" () {
      Push 7
      Throw
    }
    Try r:2 {
      Push 0, "thrower"
      CallFunction
    } catch {
      Push r:2
      Trace
    }
    Push "after"
    Trace)"),
            (Lines{"caught boom", "finally", "7", "after"}));
}

TEST_F(InterpreterFunctionsTest, AThrowWithoutCatchEndsTheScriptAfterFinally) {
  traces.clear();
  const ScriptOutcome outcome = run(R"(
    Try {
      Push "oops"
      Throw
    } finally {
      Push "cleanup"
      Trace
    }
    Push "not reached"
    Trace)");
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error->kind, ScriptErrorKind::UncaughtThrow);
  EXPECT_EQ(outcome.error->message, "uncaught throw of oops");
  EXPECT_EQ(traces, (Lines{"cleanup"}));
}

TEST_F(InterpreterFunctionsTest, ReturnLeavesWithAndTryBlocks) {
  EXPECT_EQ(trace(R"(
    DefineFunction "f" () {
      Push 0
      InitObject
      With {
        Try {
          Push "from try"
          Return
        } finally {
          Push "finally ran"
          Trace
        }
      }
      Push "not reached"
      Return
    }
    Push 0, "f"
    CallFunction
    Trace)"),
            (Lines{"finally ran", "from try"}));
}

TEST_F(InterpreterFunctionsTest, TheHostCallsHandlersAsFunctionValues) {
  trace(R"(
    Push "onEnterFrame"
    DefineFunction2 () registers=2 preload=root suppress=this,arguments,super {
      Push r:1, "ticks", r:1, "ticks"
      GetMember
      Push 1
      Add2
      SetMember
      Push r:1, "ticks"
      GetMember
      Return
    }
    SetVariable
    Push "ticks", 0
    SetVariable)");
  const Value handler = runtime.getMember(Value::object(rootObject()), "onEnterFrame");
  ScriptOutcome outcome;
  for (int i = 0; i < 3; ++i) outcome = interpreter.callFunction(handler, Value::object(rootObject()));
  ASSERT_TRUE(outcome.ok());
  EXPECT_EQ(toString(runtime, outcome.result), "3");
}

}  // namespace
}  // namespace quindra::avm1::testing

namespace quindra::avm1::testing {
namespace {

// The table movie's pointer readout: an onEnterFrame handler on the root timeline that
// turns the pointer into a column and a row with floor((p + 15) / 30) - 2 inside the body
// and blanks the readout elsewhere.
constexpr const char* kReadoutHandler = R"(
    ConstantPool "onEnterFrame", "xcor", "_xmouse", "ycor", "_ymouse", "rowValue", "Math",
        "floor", "colValue", "rowTxt", "colTxt", "answerTxt", "timessymbol", "x", "equalssymbol", "="
    Push c:"onEnterFrame"
    DefineFunction2 () registers=2 preload=root suppress=this,arguments,super {
        Push r:1, c:"xcor", r:1, c:"_xmouse"
        GetMember
        Push 15
        Add2
        SetMember
        Push r:1, c:"ycor", r:1, c:"_ymouse"
        GetMember
        Push 15
        Add2
        SetMember
        Push r:1, c:"_xmouse"
        GetMember
        Push 45
        Greater
        Not
        If blank
        Push r:1, c:"_xmouse"
        GetMember
        Push 525
        Less2
        Not
        If blank
        Push r:1, c:"_ymouse"
        GetMember
        Push 45
        Greater
        Not
        If blank
        Push r:1, c:"_ymouse"
        GetMember
        Push 525
        Less2
        Not
        If blank
        Push r:1, c:"rowValue", r:1, c:"xcor"
        GetMember
        Push 30
        Divide
        Push 1, c:"Math"
        GetVariable
        Push c:"floor"
        CallMethod
        Push 2
        Subtract
        SetMember
        Push r:1, c:"colValue", r:1, c:"ycor"
        GetMember
        Push 30
        Divide
        Push 1, c:"Math"
        GetVariable
        Push c:"floor"
        CallMethod
        Push 2
        Subtract
        SetMember
        Push r:1, c:"rowTxt", r:1, c:"rowValue"
        GetMember
        SetMember
        Push r:1, c:"colTxt", r:1, c:"colValue"
        GetMember
        SetMember
        Push r:1, c:"answerTxt", r:1, c:"rowValue"
        GetMember
        Push r:1, c:"colValue"
        GetMember
        Multiply
        SetMember
        Push r:1, c:"timessymbol", c:"x"
        SetMember
        Push r:1, c:"equalssymbol", c:"="
        SetMember
        Jump done
    blank:
        Push r:1, c:"rowTxt", ""
        SetMember
        Push r:1, c:"colTxt", ""
        SetMember
        Push r:1, c:"answerTxt", ""
        SetMember
        Push r:1, c:"timessymbol", ""
        SetMember
        Push r:1, c:"equalssymbol", ""
        SetMember
    done:
    }
    SetVariable)";

TEST_F(InterpreterFunctionsTest, TheReadoutHandlerOfTheTableMovie) {
  trace(kReadoutHandler);
  const Value rootValue = Value::object(rootObject());
  const Value handler = runtime.getMember(rootValue, "onEnterFrame");
  const auto readout = [&](double x, double y) {
    root->numbers["_xmouse"] = x;
    root->numbers["_ymouse"] = y;
    const ScriptOutcome outcome = interpreter.callFunction(handler, rootValue);
    EXPECT_TRUE(outcome.ok()) << outcome.error->message;
    std::string text;
    for (const char* name : {"colTxt", "timessymbol", "rowTxt", "equalssymbol", "answerTxt"}) {
      text += toString(runtime, runtime.getMember(rootValue, name)) + "|";
    }
    return text;
  };
  struct Case {
    double x, y;
    const char* fields;  // colTxt, x, rowTxt, =, answerTxt
  };
  const Case cases[] = {
      {45, 100, "|||||"},          {45.05, 100, "1|x|0|=|0|"},     {74.95, 100, "1|x|0|=|0|"},
      {75, 100, "1|x|1|=|1|"},      {524.95, 100, "1|x|15|=|15|"},  {525, 100, "|||||"},
      {100, 45, "|||||"},          {100, 45.05, "0|x|1|=|0|"},     {524.9, 524.9, "15|x|15|=|225|"},
      {270, 150, "3|x|7|=|21|"},    {30, 30, "|||||"},             {300, 560, "|||||"},
      {-10, 700, "|||||"},
  };
  for (const Case& c : cases) EXPECT_EQ(readout(c.x, c.y), c.fields) << c.x << ", " << c.y;
}

}  // namespace
}  // namespace quindra::avm1::testing
