#include <gtest/gtest.h>

#include "player/avm1/tests/ScriptFixture.h"

namespace quindra::avm1::testing {
namespace {

RuntimeLimits smallLimits() {
  RuntimeLimits limits;
  limits.maxActionsPerRun = 10'000;
  limits.maxCallDepth = 32;
  return limits;
}

class InterpreterLimitsTest : public ScriptFixture {
protected:
  InterpreterLimitsTest() : ScriptFixture(smallLimits()) {}

  void expectStillUsable() {
    EXPECT_EQ(trace("Push \"fine\"\nTrace"), (Lines{"fine"}));
    EXPECT_EQ(runtime.callDepth(), 0u);
  }
};

TEST_F(InterpreterLimitsTest, AnEndlessLoopEndsAtTheActionBudget) {
  const ScriptOutcome outcome = run("Push \"start\"\nTrace\ntop:\nJump top");
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error->kind, ScriptErrorKind::ActionBudget);
  EXPECT_EQ(outcome.error->offset, 11u);  // the Jump, after Push "start" (10 bytes) and Trace
  expectStillUsable();
}

TEST_F(InterpreterLimitsTest, EndlessRecursionEndsAtTheCallDepth) {
  const ScriptOutcome outcome = run(R"(
    DefineFunction "f" () {
      Push 0, "f"
      CallFunction
    }
    Push 0, "f"
    CallFunction)");
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error->kind, ScriptErrorKind::CallDepth);
  expectStillUsable();
}

TEST_F(InterpreterLimitsTest, ARunawayHandlerCalledByTheHostReportsAnError) {
  trace("Push \"spin\"\nDefineFunction () {\ntop:\nJump top\n}\nSetVariable");
  const ScriptOutcome outcome =
      interpreter.callFunction(runtime.getMember(Value::object(rootObject()), "spin"), Value::undefined());
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error->kind, ScriptErrorKind::ActionBudget);
  expectStillUsable();
}

TEST_F(InterpreterLimitsTest, DoublingAStringEndsAtTheLengthLimit) {
  const ScriptOutcome outcome = run(
      "Push \"s\", \"xxxxxxxxxxxxxxxx\"\nSetVariable\ntop:\nPush \"s\", \"s\"\nGetVariable\nPush \"s\"\n"
      "GetVariable\nAdd2\nSetVariable\nJump top");
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error->kind, ScriptErrorKind::ResourceLimit);
  expectStillUsable();
}

TEST_F(InterpreterLimitsTest, MalformedCodeEndsTheScriptWithItsOffset) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::size_t offset;
  };
  const Case cases[] = {
      {{0x07, 0x96, 0x05, 0x00, 0x00}, 1},              // Push running past the end
      {{0x99, 0x02, 0x00, 0x10, 0x00, 0x00}, 0},        // Jump past the end of the block
      {{0x99, 0x02, 0x00, 0xF0, 0xFF}, 0},              // Jump before its start
      {{0x9B, 0x05, 0x00, 0x00, 0x00, 0x00, 0x50, 0x00}, 0},  // function body past the end
      {{0x94, 0x02, 0x00, 0x40, 0x00}, 0},              // With block past the end
  };
  for (const Case& c : cases) {
    const ScriptOutcome outcome = interpreter.runActions(makeCode(c.bytes), rootObject());
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error->kind, ScriptErrorKind::MalformedCode) << outcome.error->message;
    EXPECT_EQ(outcome.error->offset, c.offset) << outcome.error->message;
  }
  expectStillUsable();
}

// f(true) jumps to the Push, which runs and is kept; f(false) reaches it inside a With
// block whose size cuts it, which is malformed however often the function ran before.
TEST_F(InterpreterLimitsTest, ARecordAShorterBlockCutsIsMalformedThereEvenOnceItRanWhole) {
  trace(R"(
    DefineFunction "f" ("into") {
      Push "into"
      GetVariable
      If inside
      Push 0
      InitObject
      .raw 94 02 00 03 00
    inside:
      Push "kept"
      Trace
    })");
  const auto call = [&](bool into) {
    traces.clear();
    return run(into ? "Push true, 1, \"f\"\nCallFunction\nPop" : "Push false, 1, \"f\"\nCallFunction\nPop");
  };
  const ScriptOutcome before = call(false);
  ASSERT_FALSE(before.ok());
  EXPECT_EQ(before.error->kind, ScriptErrorKind::MalformedCode) << before.error->message;
  for (int run = 0; run < 2; ++run) {
    EXPECT_TRUE(call(true).ok());
    EXPECT_EQ(traces, (Lines{"kept"}));
    const ScriptOutcome after = call(false);
    ASSERT_FALSE(after.ok());
    EXPECT_EQ(after.error->kind, ScriptErrorKind::MalformedCode);
    EXPECT_EQ(after.error->message, before.error->message);
    EXPECT_EQ(after.error->offset, before.error->offset);
    EXPECT_TRUE(traces.empty());
  }
  expectStillUsable();
}

TEST_F(InterpreterLimitsTest, UnknownActionsAndHugeCountsAreHarmless) {
  // An unknown one-byte code, a long unknown code with a payload, then counts far beyond
  // the stack for CallFunction, InitArray and InitObject.
  const std::vector<std::uint8_t> bytes = {0x01, 0xA0, 0x01, 0x00, 0xFF, 0x26};
  EXPECT_TRUE(interpreter.runActions(makeCode(bytes), rootObject()).ok());
  EXPECT_EQ(trace("Push 1e+9, \"Math\"\nCallFunction\nTrace\nPush 1e+9\nInitArray\nTrace\n"
                  "Push 4294967295\nInitObject\nTypeOf\nTrace"),
            (Lines{"undefined", "", "object"}));
}

TEST_F(InterpreterLimitsTest, ObjectsMadeByFinishedScriptsAreCollected) {
  trace("Push 1\nPop");  // makes the root clip's script object, which stays
  const std::size_t before = runtime.heap().objectCount();
  for (int i = 0; i < 20; ++i) trace("Push 0\nInitObject\nPop\nPush 0\nInitArray\nPop");
  runtime.collectGarbage();
  EXPECT_EQ(runtime.heap().objectCount(), before);
}

}  // namespace
}  // namespace quindra::avm1::testing
