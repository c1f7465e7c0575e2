#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/avm1/Assembler.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/Interpreter.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/tests/FakeClip.h"
#include "player/avm1/tests/ScriptFixture.h"

namespace quindra::avm1::testing {
namespace {

constexpr std::uint64_t kSmallWork = 1'000;
constexpr std::size_t kSmallBytes = 100'000;
constexpr std::uint64_t kAmpleWork = 100'000;
constexpr std::size_t kAmpleBytes = 1'000'000;

RuntimeLimits limitsOf(std::uint64_t work, std::size_t bytes) {
  RuntimeLimits limits;
  limits.maxActionsPerRun = work;
  limits.maxBytesPerRun = bytes;
  return limits;
}

// Runs the source on a fresh runtime with these limits; nullopt when it finishes.
std::optional<ScriptErrorKind> endOf(const RuntimeLimits& limits, const std::string& source) {
  Runtime runtime(limits);
  Interpreter interpreter(runtime);
  std::vector<std::string> log;
  const auto root = std::make_shared<FakeClip>("_level0", log);
  const ScriptOutcome outcome = interpreter.runActions(makeCode(assemble(source + "\nEnd\n")), runtime.wrapHost(root));
  if (outcome.ok()) return std::nullopt;
  return outcome.error->kind;
}

std::string quoted(std::size_t length) { return '"' + std::string(length, 'x') + '"'; }

// Push v, v, ... v: count values in one record.
std::string pushOf(const std::string& value, std::size_t count) {
  std::string line = "Push " + value;
  for (std::size_t i = 1; i < count; ++i) line += ", " + value;
  return line;
}

// a = new Array(3000): a few actions that make an array a built-in then walks.
const std::string kLongArray = "Push 3000, 1, \"Array\"\nNewObject\nStoreRegister r:1\nPop\n";

// a.name() on that array, its result dropped.
std::string methodOnLongArray(const std::string& name) {
  return kLongArray + "Push 0, r:1, \"" + name + "\"\nCallMethod\nPop";
}

// levels of a = [a, a], then a conversion: at twenty levels the string has a million
// characters, but making it converts two million elements.
std::string sharedNesting(int levels) {
  return "Push 0\nInitArray\nStoreRegister r:1\nPop\nPush " + std::to_string(levels) +
         "\nStoreRegister r:2\nPop\n"
         "level:\nPush r:1, r:1, 2\nInitArray\nStoreRegister r:1\nPop\n"
         "Push r:2\nDecrement\nStoreRegister r:2\nIf level\n"
         "Push r:1\nToString\nPop";
}

struct Case {
  const char* what;
  RuntimeLimits limits;
  std::string source;
  std::optional<ScriptErrorKind> end;
};

TEST(RunBudgetTest, WorkAndBytesInsideActionsCountAgainstTheRun) {
  const RuntimeLimits work = limitsOf(kSmallWork, kAmpleBytes);
  const RuntimeLimits bytes = limitsOf(kAmpleWork, kSmallBytes);
  const auto budget = ScriptErrorKind::ActionBudget;
  const auto resource = ScriptErrorKind::ResourceLimit;
  const Case cases[] = {
      {"a join walks every element", work, kLongArray + "Push r:1\nToString\nPop", budget},
      {"reverse walks every element", work, methodOnLongArray("reverse"), budget},
      {"shift moves every element", work, methodOnLongArray("shift"), budget},
      {"unshift moves every element", work, methodOnLongArray("unshift"), budget},
      {"slice copies every element", work, methodOnLongArray("slice"), budget},
      {"concat copies every element", work, methodOnLongArray("concat"), budget},
      {"splice moves every element", work, kLongArray + "Push 0, 1, r:1, \"splice\"\nCallMethod\nPop", budget},
      {"apply forwards every element", work,
       kLongArray + "Push r:1, null, 2, \"Math\"\nGetVariable\nPush \"max\"\nGetMember\nPush \"apply\"\n"
                    "CallMethod\nPop",
       budget},
      {"ASSetPropFlags converts every name", work,
       kLongArray + "Push 1, r:1, 0\nInitObject\nPush 3, \"ASSetPropFlags\"\nCallFunction\nPop", budget},
      {"an enumeration lists every name", work, kLongArray + "Push r:1\nEnumerate2", budget},
      {"one Push of many values", work, pushOf("0", 1'500), budget},
      {"a join of 400 numbers", work, pushOf("0", 400) + "\nPush 400\nInitArray\nToString\nPop", std::nullopt},
      {"a join of 400 arrays calls toString on each", work,
       "Push 0\nInitArray\nStoreRegister r:1\nPop\n" + pushOf("r:1", 400) + "\nPush 400\nInitArray\nToString\nPop",
       budget},
      {"arrays sharing their elements, nested twenty times", RuntimeLimits{}, sharedNesting(20), budget},
      {"the same nested five times", work, sharedNesting(5), std::nullopt},
      {"copies of a string on the stack", bytes,
       "Push \"s\", " + quoted(1'000) + "\nSetVariable\ntop:\nPush \"s\"\nGetVariable\nPop\nJump top", resource},
      {"copies of a string in a register", bytes, "Push " + quoted(1'000) + "\ntop:\nStoreRegister r:1\nJump top",
       resource},
      {"concatenations", bytes,
       "Push " + quoted(500) + "\nStoreRegister r:1\nPop\ntop:\nPush r:1, r:1\nAdd2\nPop\nJump top", resource},
      {"a joined name that never reaches the stack", bytes,
       "Push " + quoted(500) + ", " + quoted(500) + ", 2\nInitArray\nStoreRegister r:1\nPop\n"
                                                    "top:\nPush r:1, 1\nSetVariable\nJump top",
       resource},
      {"copies of an element that holds a string", bytes,
       "Push " + quoted(1'000) + ", 1\nInitArray\nStoreRegister r:1\nPop\n"
                                 "top:\nPush 0, r:1, \"concat\"\nCallMethod\nPop\nJump top",
       resource},
      {"copies pushed through apply", bytes,
       "Push " + quoted(1'000) + ", 1\nInitArray\nStoreRegister r:1\nPop\nPush 0\nInitArray\nStoreRegister r:2\nPop\n"
                                 "top:\nPush r:1, r:2, 2, r:2, \"push\"\nGetMember\nPush \"apply\"\nCallMethod\nPop\n"
                                 "Jump top",
       resource},
      {"length set past the bytes", bytes, "Push 0\nInitArray\nPush \"length\", 10000\nSetMember", resource},
      {"an element set far out", bytes, "Push 0\nInitArray\nPush \"10000\", 1\nSetMember", resource},
      {"new Array(n)", bytes, "Push 10000, 1, \"Array\"\nNewObject\nPop", resource},
      {"a variable set far out on an array as the target", bytes,
       "Push 0\nInitArray\nSetTarget2\nPush \"10000\", 1\nSetVariable", resource},
      {"a hundred elements", bytes, "Push 0\nInitArray\nPush \"length\", 100\nSetMember", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(endOf(c.limits, c.source), c.end) << c.what;
}

class RunBudgetFixture : public ScriptFixture {
protected:
  RunBudgetFixture() : ScriptFixture(limitsOf(kSmallWork, kAmpleBytes)) {}
};

// A toString that runs some 600 actions: 150 rounds of a loop of four.
constexpr std::string_view kCostlyToString = R"(
    Push "o", 0
    InitObject
    SetVariable
    Push "o"
    GetVariable
    Push "toString"
    DefineFunction () {
        Push 150
        StoreRegister r:1
        Pop
    again:
        Push r:1
        Decrement
        StoreRegister r:1
        If again
        Push "done"
        Return
    }
    SetMember
)";

TEST_F(RunBudgetFixture, ScriptsThatConversionsCallSpendTheBudgetOfTheRunThatConverts) {
  trace(kCostlyToString);
  EXPECT_EQ(trace("Push \"o\"\nGetVariable\nToString\nTrace"), (Lines{"done"}));
  const ScriptOutcome outcome =
      run("Push \"o\"\nGetVariable\nToString\nPush \"o\"\nGetVariable\nToString\nPush \"o\"\nGetVariable\nToString");
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error->kind, ScriptErrorKind::ActionBudget);
}

TEST_F(RunBudgetFixture, EachRunStartsWithTheWholeBudget) {
  ASSERT_FALSE(run(pushOf("0", 1'500)).ok());
  EXPECT_EQ(trace(pushOf("0", 900) + "\nPush \"fine\"\nTrace"), (Lines{"fine"}));
}

TEST_F(RunBudgetFixture, WhatTheHostConvertsBetweenRunsCountsAgainstNoRun) {
  trace("Push \"a\", 3000, 1, \"Array\"\nNewObject\nSetVariable");
  const Value array = runtime.getMember(Value::object(rootObject()), "a");
  const std::string text = toString(runtime, array);
  EXPECT_EQ(std::count(text.begin(), text.end(), ','), 2'999);
}

}  // namespace
}  // namespace quindra::avm1::testing
