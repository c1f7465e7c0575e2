// Color objects on clips: setRGB, getRGB, setTransform and getTransform read and change the
// colour transform the clip is drawn with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/engine/Player.h"
#include "player/engine/tests/MovieBuilder.h"
#include "player/engine/tests/PlayerInternals.h"

namespace quindra::engine {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

constexpr std::uint16_t kShape = 1;
constexpr std::uint16_t kSprite = 2;

// c = new Color(<target pushed by the assembly>).
std::string makeColor(std::string_view pushTarget) {
  return "Push \"c\"\n" + std::string(pushTarget) + "\nPush 1, \"Color\"\nNewObject\nSetVariable\n";
}

// c.method(<one argument pushed by the assembly, if any>), its result traced in base 16
// when it is a number.
std::string callColor(std::string_view method, std::string_view pushArgument = {}) {
  std::string text(pushArgument);
  if (!text.empty()) text += "\n";
  text += "Push " + std::string(pushArgument.empty() ? "0" : "1") + ", \"c\"\nGetVariable\nPush \"" +
          std::string(method) + "\"\nCallMethod\n";
  return text;
}

std::string traceRgb() { return "Push 16\nPush 1\n" + callColor("getRGB") + "Push \"toString\"\nCallMethod\nTrace\n"; }

// The getTransform's members, each traced.
std::string traceTransform() {
  std::string text = "Push \"t\"\n" + callColor("getTransform") + "SetVariable\n";
  for (std::string_view member : {"ra", "rb", "ga", "gb", "ba", "bb", "aa", "ab"}) {
    text += "Push \"t\"\nGetVariable\nPush \"" + std::string(member) + "\"\nGetMember\nTrace\n";
  }
  return text;
}

class ColorObjectTest : public ::testing::Test {
protected:
  ColorObjectTest() {
    player.setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
  }

  Lines run(const std::string& script) {
    traces.clear();
    player.load(bytes({{rectangle(kShape, {0, 400, 0, 400}, {0, 0, 255}), sprite(kSprite, {{place(1, kShape)}}),
                        place(1, kSprite, 0, 0, "kid"), actions(script)}}));
    return traces;
  }

  const ColorTransform& kidColors() { return PlayerInternals::root(player)->childNamed("kid")->colorTransform(); }

  Player player;
  Lines traces;
};

TEST_F(ColorObjectTest, TransformsReadAsScriptsGaveThem) {
  struct Case {
    std::string script;
    Lines expected;
  };
  const std::string kid = makeColor("Push \"kid\"\nGetVariable");
  const Case cases[] = {
      {kid + traceTransform(), {"100", "0", "100", "0", "100", "0", "100", "0"}},
      {kid + callColor("setRGB", "Push 16711935") + "Pop\n" + traceRgb() + traceTransform(),
       {"ff00ff", "0", "255", "0", "0", "0", "255", "100", "0"}},
      {kid + callColor("setTransform", "Push \"ra\", 50, \"bb\", -20, 2\nInitObject") + "Pop\n" +
           traceTransform(),
       {"50", "0", "100", "0", "100", "-20", "100", "0"}},
      // Multipliers in 256ths, cut toward zero.
      {kid + callColor("setTransform", "Push \"aa\", 30, 1\nInitObject") + "Pop\n" + traceTransform(),
       {"100", "0", "100", "0", "100", "0", "29.6875", "0"}},
      {makeColor("Push \"kid\"") + callColor("setRGB", "Push 255") + "Pop\n" + traceRgb(), {"ff"}},
      {makeColor("Push \"nobody\"") + callColor("setRGB", "Push 255") + "Trace\n" + traceRgb(),
       {"undefined", "undefined"}},
      {makeColor("Push \"kid\"") + "Push \"c\"\nGetVariable\nTypeOf\nTrace\n", {"object"}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.script), c.expected) << c.script;
}

TEST_F(ColorObjectTest, SetRgbColoursTheClipAsDrawn) {
  run(makeColor("Push \"kid\"\nGetVariable") + callColor("setRGB", "Push 16711680"));
  const Color drawn = kidColors().apply({0, 0, 255, 255});
  EXPECT_EQ(drawn, (Color{255, 0, 0, 255}));
  EXPECT_TRUE(PlayerInternals::root(player)->childNamed("kid")->isChanged());
}

// The object keeps the clip its target named: once that clip has left the stage, and no
// script holds it, the Color still reads and sets its colours.
TEST_F(ColorObjectTest, AColorKeepsItsClipOnceRemoved) {
  player.load(bytes({{actions("Push \"made\", 1, \"k\", 2, \"_root\"\nGetVariable\nPush \"createEmptyMovieClip\"\n"
                              "CallMethod\nSetVariable\n" + makeColor("Push \"made\"\nGetVariable") +
                              "Push 0, \"made\"\nGetVariable\nPush \"removeMovieClip\"\nCallMethod\nPop\n"
                              "Push \"made\", undefined\nSetVariable\n")},
                     {actions(callColor("setRGB", "Push 255") + "Pop\n" + traceRgb() + "Stop")}}));
  player.tick();
  EXPECT_EQ(traces, Lines{"ff"});
}

}  // namespace
}  // namespace quindra::engine
