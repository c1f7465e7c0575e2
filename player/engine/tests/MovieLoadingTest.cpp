// Files that a movie's scripts load from beside it: they arrive on a later frame, and only
// from inside the folder the host gives.
#include <gtest/gtest.h>

#include "player/engine/Player.h"
#include "player/engine/tests/MovieBuilder.h"
#include "testing/TemporaryFolder.h"

namespace quindra::engine {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

constexpr std::uint16_t kSprite = 2;

// lv = new LoadVars(); its onLoad traces what arrived; trace(lv.load(address)).
std::string loadVarsScript(std::string_view address, std::string_view onLoadExtra = "") {
  return R"(
    Push "lv", 0, "LoadVars"
    NewObject
    DefineLocal
    Push "lv"
    GetVariable
    Push "onLoad"
    DefineFunction ("ok") {
      Push "loaded ", "ok"
      GetVariable
      Add2
      Push " "
      Add2
      Push "this"
      GetVariable
      Push "a"
      GetMember
      Add2
      Trace
      )" + std::string(onLoadExtra) + R"(
    }
    SetMember
    Push ")" + std::string(address) + R"(", 1, "lv"
    GetVariable
    Push "load"
    CallMethod
    Trace
    Push "asked"
    Trace
    Stop)";
}

class MovieLoadingTest : public ::testing::Test {
protected:
  MovieLoadingTest() {
    m_root.write("movie/vars.txt", "a=uno+1&b=%26");
    m_root.write("secret.txt", "a=secret");
    player.setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    player.setDiagnosticSink([this](std::string_view message) { diagnostics.emplace_back(message); });
    player.setFileAccess({.movieFolder = m_root / "movie"});
  }
  void load(const Frames& frames) { player.load(bytes(frames)); }

  testing_support::TemporaryFolder m_root{"movie-loading"};
  Player player;
  Lines traces;
  Lines diagnostics;
};

TEST_F(MovieLoadingTest, LoadVarsGetsItsFileOnTheNextFrameOrFailsThere) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"vars.txt", "loaded true uno 1"},
      {"file:vars.txt?fresh=1", "loaded true uno 1"},
      {"missing.txt", "loaded false undefined"},
      {"../secret.txt", "loaded false undefined"},
      {"http://example.org/vars.txt", "loaded false undefined"},
  };
  for (const auto& [address, arrived] : cases) {
    traces.clear();
    load({{actions(loadVarsScript(address))}});
    EXPECT_EQ(traces, (Lines{"true", "asked"})) << address;
    player.tick();
    EXPECT_EQ(traces, (Lines{"true", "asked", std::string(arrived)})) << address;
    player.tick();
    EXPECT_EQ(traces.size(), 3u) << address;
  }
}

TEST_F(MovieLoadingTest, ALoadAskedForByACallbackWaitsForTheFrameAfter) {
  load({{actions(loadVarsScript("vars.txt", "Push \"vars.txt\", 1, \"this\"\nGetVariable\nPush \"load\"\nCallMethod\nPop"))}});
  player.tick();
  player.tick();
  EXPECT_EQ(traces, (Lines{"true", "asked", "loaded true uno 1", "loaded true uno 1"}));
}

TEST_F(MovieLoadingTest, LoadVariablesSetsTheClipsVariablesOnALaterFrame) {
  const std::string traceA = "Push \"holder\"\nGetVariable\nPush \"a\"\nGetMember\nTrace\n";
  load({{sprite(kSprite, {{}}), place(1, kSprite, 0, 0, "holder"),
         actions("Push \"vars.txt\", \"holder\"\nGetVariable\nGetURL2 none, loadTarget, loadVariables\n" + traceA)},
        {actions(traceA + "Push \"holder\"\nGetVariable\nPush \"b\"\nGetMember\nTrace\nStop")}});
  player.tick();
  EXPECT_EQ(traces, (Lines{"undefined", "uno 1", "&"}));
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.front();
}

TEST_F(MovieLoadingTest, GetUrlOpensNothingAndSaysWhy) {
  load({{actions("GetURL \"http://example.org/\", \"_blank\"\nPush \"FSCommand:quit\", \"\"\nGetURL2 none\nStop")}});
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_NE(diagnostics[0].find("http://example.org/"), std::string::npos);
}

}  // namespace
}  // namespace quindra::engine
