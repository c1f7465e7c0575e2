#include <gtest/gtest.h>

#include <utility>
#include <variant>

#include "player/avm1/Encoder.h"
#include "player/avm1/tests/ScriptFixture.h"

namespace quindra::avm1::testing {
namespace {

class InterpreterActionsTest : public ScriptFixture {};

struct ProgramCase {
  const char* source;
  Lines traces;
};

// Default operands of the kind: the alternatives of Operands follow the order of OperandKind.
Operands defaultOperands(OperandKind kind) {
  return [kind]<std::size_t... I>(std::index_sequence<I...>) {
    Operands operands;
    ((static_cast<std::size_t>(kind) == I ? (operands.emplace<I>(), true) : false) || ...);
    return operands;
  }(std::make_index_sequence<std::variant_size_v<Operands>>{});
}

// Each action in the table is handed to a family that carries it out: one that does not
// throws instead of skipping it.
TEST_F(InterpreterActionsTest, EveryActionOfTheTableReachesTheFamilyThatCarriesItOut) {
  const std::vector<std::uint8_t> operands = assemble("Push 0, 0, 0, 0\n");
  for (const ActionInfo& info : allActions()) {
    const Operands defaults = defaultOperands(info.operands);
    ASSERT_EQ(defaults.index(), static_cast<std::size_t>(info.operands)) << info.name;
    std::vector<std::uint8_t> bytes = operands;
    encodeAction(info.code, defaults, bytes);
    encodeAction(ActionCode::End, {}, bytes);
    EXPECT_NO_THROW(interpreter.runActions(makeCode(bytes), rootObject())) << info.name;
  }
}

TEST_F(InterpreterActionsTest, ArithmeticAndBitActions) {
  const ProgramCase cases[] = {
      {"Push 7, 2\nSubtract\nTrace", {"5"}},
      {"Push 6, 7\nMultiply\nTrace", {"42"}},
      {"Push 1, 4\nDivide\nTrace", {"0.25"}},
      {"Push 1, 0\nDivide\nTrace", {"Infinity"}},
      {"Push 7, 3\nModulo\nTrace", {"1"}},
      {"Push -7, 3\nModulo\nTrace", {"-1"}},
      {"Push \"3\", \"4\"\nAdd\nTrace", {"7"}},  // Add is numeric
      {"Push \"x\", 1\nAdd\nTrace", {"NaN"}},
      {"Push 4\nIncrement\nTrace\nPush undefined\nIncrement\nTrace", {"5", "NaN"}},
      {"Push 4\nDecrement\nTrace", {"3"}},
      {"Push -2.7\nToInteger\nTrace", {"-2"}},
      {"Push 12, 10\nBitAnd\nTrace\nPush 12, 10\nBitOr\nTrace\nPush 12, 10\nBitXor\nTrace", {"8", "14", "6"}},
      {"Push 1, 31\nBitLShift\nTrace", {"-2147483648"}},
      {"Push -16, 2\nBitRShift\nTrace\nPush -16, 28\nBitURShift\nTrace", {"-4", "15"}},
      {"Push 1, 33\nBitLShift\nTrace", {"2"}},  // shift counts wrap at 32
      {"Push 4294967296.0, 1\nBitOr\nTrace", {"1"}},
  };
  for (const ProgramCase& c : cases) EXPECT_EQ(trace(c.source), c.traces) << c.source;
}

TEST_F(InterpreterActionsTest, ComparisonAndLogicActions) {
  const ProgramCase cases[] = {
      {"Push 1, 2\nLess2\nTrace\nPush 2, 1\nLess2\nTrace", {"true", "false"}},
      {"Push \"10\", \"9\"\nLess2\nTrace\nPush \"10\", 9\nLess2\nTrace", {"true", "false"}},
      {"Push undefined, 1\nLess2\nTrace", {"undefined"}},
      {"Push 3, 2\nGreater\nTrace", {"true"}},
      {"Push null, undefined\nEquals2\nTrace\nPush null, undefined\nStrictEquals\nTrace", {"true", "false"}},
      {"Push 1, \"1\"\nEquals2\nTrace\nPush 1, \"1\"\nStrictEquals\nTrace", {"true", "false"}},
      {"Push 1, 2\nLess\nTrace\nPush \"2\", 2.0\nEquals\nTrace", {"true", "true"}},
      {"Push true, 0\nAnd\nTrace\nPush false, \"a\"\nOr\nTrace\nPush \"\"\nNot\nTrace", {"false", "true", "true"}},
      {"Push \"abc\", \"abd\"\nStringLess\nTrace\nPush \"b\", \"a\"\nStringGreater\nTrace", {"true", "true"}},
      {"Push 10, \"10\"\nStringEquals\nTrace", {"true"}},
  };
  for (const ProgramCase& c : cases) EXPECT_EQ(trace(c.source), c.traces) << c.source;
}

TEST_F(InterpreterActionsTest, StringActions) {
  const ProgramCase cases[] = {
      {"Push \"rownum\", 2\nStringAdd\nPush 15\nStringAdd\nTrace", {"rownum215"}},
      {"Push \"rownum\", 2\nAdd2\nPush 15\nAdd2\nTrace", {"rownum215"}},
      {"Push \"però\"\nStringLength\nTrace", {"4"}},
      {"Push \"moltiplica\", 2, 4\nStringExtract\nTrace", {"olti"}},
      {"Push \"abc\", 0, 99\nStringExtract\nTrace", {"abc"}},
      {"Push \"A\"\nCharToAscii\nTrace\nPush 97\nAsciiToChar\nTrace", {"65", "a"}},
      {"Push 3\nToString\nPush 4\nAdd2\nTrace\nPush \"3\"\nToNumber\nPush 4\nAdd2\nTrace", {"34", "7"}},
  };
  for (const ProgramCase& c : cases) EXPECT_EQ(trace(c.source), c.traces) << c.source;
}

// Every kind of value through every conversion the actions apply: ToNumber, ToString,
// ToBoolean (Not twice) and TypeOf.
TEST_F(InterpreterActionsTest, ValuesThroughConversions) {
  struct Case {
    const char* value;  // a Push operand
    const char* number;
    const char* string;
    const char* boolean;
    const char* type;
  };
  const Case cases[] = {
      {"undefined", "NaN", "undefined", "false", "undefined"},
      {"null", "NaN", "null", "false", "null"},
      {"true", "1", "true", "true", "boolean"},
      {"false", "0", "false", "false", "boolean"},
      {"0", "0", "0", "false", "number"},
      {"-1.5", "-1.5", "-1.5", "true", "number"},
      {"1e+15", "1e+15", "1e+15", "true", "number"},
      {"\"\"", "NaN", "", "false", "string"},
      {"\"0\"", "0", "0", "true", "string"},
      {"\" 12\"", "12", " 12", "true", "string"},
      {"\"12 \"", "NaN", "12 ", "true", "string"},
      {"\"0x1A\"", "26", "0x1A", "true", "string"},
      {"\"abc\"", "NaN", "abc", "true", "string"},
  };
  for (const Case& c : cases) {
    const std::string v = std::string("Push ") + c.value + "\n";
    const std::string source = v + "ToNumber\nTrace\n" + v + "ToString\nTrace\n" + v + "Not\nNot\nTrace\n" + v +
                               "TypeOf\nTrace";
    EXPECT_EQ(trace(source), (Lines{c.number, c.string, c.boolean, c.type})) << c.value;
  }
  EXPECT_EQ(trace("Push 0\nInitArray\nTypeOf\nTrace\nPush \"kid\"\nGetVariable\nTypeOf\nTrace"),
            (Lines{"object", "movieclip"}));
}

// undefined and null wherever a script may meet them: as a base of member access and
// calls, as operands, as conditions. V stands for the value.
TEST_F(InterpreterActionsTest, UndefinedAndNullInEveryContext) {
  struct Context {
    const char* source;
    const char* ifUndefined;
    const char* ifNull;
  };
  const Context contexts[] = {
      {"Push V, \"x\"\nGetMember\nTrace", "undefined", "undefined"},
      {"Push V, \"x\", 1\nSetMember\nPush \"set\"\nTrace", "set", "set"},
      {"Push 0, V, \"f\"\nCallMethod\nTrace", "undefined", "undefined"},
      {"Push 0, V, undefined\nCallMethod\nTrace", "undefined", "undefined"},
      {"Push \"a\", V\nAdd2\nTrace", "aundefined", "anull"},
      {"Push V, 1\nAdd2\nTrace", "NaN", "NaN"},
      {"Push V, 1\nMultiply\nTrace", "NaN", "NaN"},
      {"Push V, 0\nBitOr\nTrace", "0", "0"},
      {"Push V\nToInteger\nTrace", "0", "0"},
      {"Push V, 1\nLess2\nTrace", "undefined", "undefined"},
      {"Push V, undefined\nEquals2\nTrace", "true", "true"},
      {"Push V, 0\nEquals2\nTrace", "false", "false"},
      {"Push V, null\nStrictEquals\nTrace", "false", "true"},
      {"Push V\nStringLength\nTrace", "9", "4"},
      {"Push V\nIf taken\nPush \"not taken\"\nTrace\ntaken:", "not taken", "not taken"},
      {"Push V, 1\nInitArray\nTrace", "undefined", "null"},
      {"Push V\nPushDuplicate\nGetVariable\nTrace", "undefined", "undefined"},
  };
  for (const Context& c : contexts) {
    for (const auto& [value, expected] : {std::pair{"undefined", c.ifUndefined}, std::pair{"null", c.ifNull}}) {
      std::string source = c.source;
      source.replace(source.find('V'), 1, value);
      EXPECT_EQ(trace(source), (Lines{expected})) << source;
    }
  }
}

TEST_F(InterpreterActionsTest, StackActions) {
  EXPECT_EQ(trace("Push 1, 2\nStackSwap\nTrace\nTrace"), (Lines{"1", "2"}));
  EXPECT_EQ(trace("Push \"d\"\nPushDuplicate\nAdd2\nTrace"), (Lines{"dd"}));
  // Popping an empty stack gives undefined instead of failing.
  EXPECT_EQ(trace("Pop\nTrace"), (Lines{"undefined"}));
  EXPECT_EQ(trace("ConstantPool \"a\", \"b\"\nPush c:1, c:0\nAdd2\nTrace\nPush c:9\nTrace"),
            (Lines{"ba", "undefined"}));
}

TEST_F(InterpreterActionsTest, VariablesLiveOnTheTimelineAndAreCaseSensitive) {
  EXPECT_EQ(trace("Push \"score\", 3\nSetVariable\nPush \"score\"\nGetVariable\nTrace\n"
                  "Push \"Score\"\nGetVariable\nTrace"),
            (Lines{"3", "undefined"}));
  EXPECT_EQ(toString(runtime, runtime.getMember(Value::object(rootObject()), "score")), "3");
  // Paths name variables of other clips.
  EXPECT_EQ(trace("Push \"kid.hits\", 2\nSetVariable\nPush \"_root.kid.hits\"\nGetVariable\nTrace\n"
                  "Push \"/kid:hits\"\nGetVariable\nTrace\nPush \"/kid\"\nGetVariable\nTrace"),
            (Lines{"2", "2", "_level0.kid"}));
  EXPECT_EQ(trace("Push \"this\"\nGetVariable\nTrace\nPush \"_global\"\nGetVariable\nTypeOf\nTrace"),
            (Lines{"_level0", "object"}));
}

TEST_F(InterpreterActionsTest, MembersArraysAndObjects) {
  EXPECT_EQ(trace("Push \"b\", 2, \"a\", 1, 2\nInitObject\nPushDuplicate\nPush \"a\"\nGetMember\nTrace\n"
                  "Push \"b\"\nGetMember\nTrace"),
            (Lines{"1", "2"}));
  EXPECT_EQ(trace("Push 30, 20, 10, 3\nInitArray\nStoreRegister r:1\nPop\nPush r:1, 0\nGetMember\nTrace\n"
                  "Push r:1, \"length\"\nGetMember\nTrace\nPush r:1\nTrace"),
            (Lines{"10", "3", "10,20,30"}));
  EXPECT_EQ(trace("Push \"o\", 0\nInitObject\nSetVariable\nPush \"o\"\nGetVariable\nPush \"x\", 5\nSetMember\n"
                  "Push \"o\"\nGetVariable\nPush \"x\"\nDelete\nTrace\nPush \"o\"\nGetVariable\nPush \"x\"\nGetMember\nTrace"),
            (Lines{"true", "undefined"}));
  // Enumerate2 lists the names for a for..in loop, ending with null.
  EXPECT_EQ(trace("Push \"b\", 2, \"a\", 1, 2\nInitObject\nEnumerate2\n"
                  "next:\nStoreRegister r:0\nPush null\nEquals2\nIf done\nPush r:0\nTrace\nJump next\ndone:"),
            (Lines{"a", "b"}));
}

TEST_F(InterpreterActionsTest, BranchesAndLoops) {
  // for (i = 0; i < 3; i++) trace(i);
  EXPECT_EQ(trace("Push \"i\", 0\nSetVariable\ntop:\nPush \"i\"\nGetVariable\nPush 3\nLess2\nNot\nIf done\n"
                  "Push \"i\"\nGetVariable\nTrace\nPush \"i\", \"i\"\nGetVariable\nIncrement\nSetVariable\n"
                  "Jump top\ndone:\nPush \"end\"\nTrace"),
            (Lines{"0", "1", "2", "end"}));
}

TEST_F(InterpreterActionsTest, TimelineActionsGoToTheTargetClip) {
  trace("Stop\nPlay\nNextFrame\nPrevFrame\nGotoFrame 9\nGoToLabel \"main\"\nPush 10\nGotoFrame2 stop\n"
        "Push \"main\"\nGotoFrame2 play\nPush \"kid:3\"\nGotoFrame2 stop\nPush 2\nGotoFrame2 play, sceneBias=5");
  EXPECT_EQ(clipLog, (Lines{"_level0 stop", "_level0 play", "_level0 next", "_level0 previous",
                            "_level0 goto 9 stop", "_level0 goto \"main\" stop", "_level0 goto 9 stop",
                            "_level0 goto \"main\" play", "kid goto 2 stop", "_level0 goto 6 play"}));
}

TEST_F(InterpreterActionsTest, SetTargetRedirectsTimelineActionsAndVariables) {
  trace("SetTarget \"kid\"\nStop\nPush \"v\", 1\nSetVariable\nSetTarget \"\"\nPlay\n"
        "Push \"kid\"\nSetTarget2\nNextFrame\nPush \"\"\nSetTarget2\nSetTarget \"nothing\"\nStop\nSetTarget \"\"");
  EXPECT_EQ(clipLog, (Lines{"kid stop", "_level0 play", "kid next"}));
  EXPECT_EQ(toString(runtime, runtime.getMember(Value::object(runtime.wrapHost(kid)), "v")), "1");
}

TEST_F(InterpreterActionsTest, PropertiesByIndexAndClipOperations) {
  EXPECT_EQ(trace("Push \"kid\", 0, 42\nSetProperty\nPush \"kid\", 0\nGetProperty\nTrace\n"
                  "Push \"\", 13\nGetProperty\nTrace\nPush \"kid\", 99\nGetProperty\nTrace"),
            (Lines{"42", "_level0", "undefined"}));
  EXPECT_EQ(trace("Push \"kid\", \"copy\", 16385\nCloneSprite\nPush \"copy\"\nGetVariable\nTargetPath\nTrace\n"
                  "Push \"copy\"\nRemoveSprite\nPush \"copy\"\nGetVariable\nTypeOf\nTrace"),
            (Lines{"_level0.copy", "undefined"}));
  EXPECT_EQ(clipLog, (Lines{"kid duplicate copy 16385", "copy remove"}));
}

TEST_F(InterpreterActionsTest, TraceAndRandomUseTheRuntimeServices) {
  runtime.setRandomSource([] { return 0.75; });
  EXPECT_EQ(trace("Push 8\nRandomNumber\nTrace\nPush 0\nRandomNumber\nTrace"), (Lines{"6", "0"}));
  runtime.setTimerSource([] { return 500.0; });
  EXPECT_EQ(trace("GetTime\nTrace"), (Lines{"500"}));
}

}  // namespace
}  // namespace quindra::avm1::testing
