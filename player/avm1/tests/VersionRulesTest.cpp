// Scripts of each SWF version, checked by what they trace: the rules that changed from one
// version to the next, as the interpreter applies them.
#include "player/avm1/VersionRules.h"

#include <gtest/gtest.h>

#include "player/avm1/tests/ScriptFixture.h"

namespace quindra::avm1 {
namespace {

using testing::Lines;

class VersionRulesTest : public testing::ScriptFixture {};

// o = {known: "k", __resolve: function (name) { return "resolved " + name; }};
// trace(o.known); trace(o.gone);
constexpr const char* kResolveProgram = R"(
    Push "o", "known", "k", "__resolve"
    DefineFunction ("name") {
      Push "resolved ", "name"
      GetVariable
      Add2
      Return
    }
    Push 2
    InitObject
    SetVariable
    Push "o"
    GetVariable
    Push "known"
    GetMember
    Trace
    Push "o"
    GetVariable
    Push "gone"
    GetMember
    Trace)";

TEST_F(VersionRulesTest, ProgramsTraceByTheirVersionsRules) {
  struct Case {
    std::uint8_t version;
    const char* source;
    Lines traces;
  };
  const Case cases[] = {
      // SWF 4 prints booleans as numbers and a division by zero as an error text.
      {4, "Push 1, 1\nEquals\nTrace\nPush true\nPush \"!\"\nStringAdd\nTrace", {"1", "1!"}},
      {5, "Push 1, 1\nEquals\nTrace", {"true"}},
      {4, "Push 1, 0\nDivide\nTrace\nPush 1, 0\nModulo\nTrace", {"#ERROR#", "NaN"}},
      {5, "Push 1, 0\nDivide\nTrace", {"Infinity"}},
      // SWF 4 arithmetic reads what leads a string and takes 0 for no number.
      {4, "Push \"12 apples\", \"pears\"\nAdd\nTrace", {"12"}},
      // trace writes undefined as the word, though it joins as "" before SWF 7.
      {6, "Push undefined\nTrace\nPush \"x\", undefined\nAdd2\nTrace\nPush undefined, 1\nAdd2\nTrace",
       {"undefined", "x", "1"}},
      {7, "Push \"x\", undefined\nAdd2\nTrace\nPush undefined, 1\nAdd2\nTrace", {"xundefined", "NaN"}},
      // Before SWF 7 a string is true only when it reads as a number other than 0.
      {6, "Push \"abc\"\nNot\nTrace\nPush \"2\"\nNot\nTrace", {"true", "false"}},
      {7, "Push \"abc\"\nNot\nTrace", {"false"}},
      // Hexadecimal strings read as numbers from SWF 6.
      {5, "Push \"0x10\", 1\nMultiply\nTrace", {"NaN"}},
      {6, "Push \"0x10\", 1\nMultiply\nTrace", {"16"}},
      // _global is a name from SWF 6.
      {5, "Push \"_global\"\nGetVariable\nTypeOf\nTrace", {"undefined"}},
      {6, "Push \"_global\"\nGetVariable\nTypeOf\nTrace", {"object"}},
      // From SWF 6 __resolve answers for missing members, not for present ones.
      {5, kResolveProgram, {"k", "undefined"}},
      {6, kResolveProgram, {"k", "resolved gone"}},
      // Names match without regard to case before SWF 7, built-ins made before the version
      // was set included; for..in shows the spelling first assigned.
      {6, "Push \"Total\", 4\nSetVariable\nPush \"TOTAL\"\nGetVariable\nTrace", {"4"}},
      {7, "Push \"Total\", 4\nSetVariable\nPush \"TOTAL\"\nGetVariable\nTrace", {"undefined"}},
      {6, "Push \"MATH\"\nGetVariable\nPush \"pi\"\nGetMember\nTypeOf\nTrace\nPush \"THIS\"\nGetVariable\nTrace",
       {"number", "_level0"}},
      {6,
       "Push \"o\", \"Val\", 1, 1\nInitObject\nSetVariable\nPush \"o\"\nGetVariable\nPush \"VAL\", 2\nSetMember\n"
       "Push \"o\"\nGetVariable\nPush \"val\"\nGetMember\nTrace\nPush \"o\"\nGetVariable\nPush \"__PROTO__\"\nGetMember\n"
       "TypeOf\nTrace\nPush \"o\"\nEnumerate\nTrace\nPop",
       {"2", "object", "Val"}},
  };
  for (const Case& c : cases) {
    runtime.setSwfVersion(c.version);
    EXPECT_EQ(trace(c.source), c.traces) << "SWF " << int{c.version} << ":\n" << c.source;
  }
}

// From SWF 6 a function runs in the scope it was defined in. Before, it runs on the clip it
// is called on, else on its caller's timeline, and closes over nothing.
TEST_F(VersionRulesTest, FunctionsBeforeSwf6RunOnTheirCallersTimeline) {
  const char* onRoot = R"(
    Push "who", "root"
    SetVariable
    DefineFunction "f" () {
      Push "who"
      GetVariable
      Trace
    }
    Push "kid"
    GetVariable
    Push "who", "kid"
    SetMember
    Push "kid"
    GetVariable
    Push "m", "f"
    GetVariable
    SetMember
    Push "kid"
    GetVariable
    Push "o", "m", "f"
    GetVariable
    Push 1
    InitObject
    SetMember
    Push 0, "kid"
    GetVariable
    Push "m"
    CallMethod
    Pop
    DefineFunction "outer" () {
      Push "x", 5
      DefineLocal
      DefineFunction () {
        Push "x"
        GetVariable
        Return
      }
      Return
    }
    Push 0, 0, "outer"
    CallFunction
    Push undefined
    CallMethod
    Trace)";
  // o.m() on the kid's timeline: o is no clip, so an SWF 5 call runs on the caller's timeline.
  const char* onKid = R"(
    Push 0, "o"
    GetVariable
    Push "m"
    CallMethod
    Pop)";
  const std::pair<std::uint8_t, Lines> cases[] = {
      {5, {"kid", "undefined", "kid"}},
      {6, {"root", "5", "root"}},
  };
  for (const auto& [version, expected] : cases) {
    runtime.setSwfVersion(version);
    Lines traced = trace(onRoot);
    traces.clear();
    EXPECT_TRUE(interpreter.runActions(makeCode(assemble(std::string(onKid) + "\nEnd\n")), runtime.wrapHost(kid)).ok());
    traced.insert(traced.end(), traces.begin(), traces.end());
    EXPECT_EQ(traced, expected) << "SWF " << int{version};
  }
}

}  // namespace
}  // namespace quindra::avm1
