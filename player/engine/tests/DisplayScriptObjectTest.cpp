// The properties every display object shows scripts, as the original keeps them: the
// rotation within half a turn, the scales as a script gave them (negative ones included),
// _alpha in 256ths.
#include <gtest/gtest.h>

#include <string>
#include <utility>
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

// kid.member = value (a Push operand).
std::string setKid(std::string_view member, std::string_view value) {
  return "Push \"kid\"\nGetVariable\nPush \"" + std::string(member) + "\", " + std::string(value) + "\nSetMember\n";
}

std::string traceKid(std::string_view member) {
  return "Push \"kid\"\nGetVariable\nPush \"" + std::string(member) + "\"\nGetMember\nTrace\n";
}

class DisplayScriptObjectTest : public ::testing::Test {
protected:
  DisplayScriptObjectTest() {
    player.setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
  }

  // A kid holding a shape 20 by 10 pixels, the script run on it.
  void run(const std::string& script) {
    traces.clear();
    player.load(bytes({{rectangle(kShape, {0, 400, 0, 200}, {0, 0, 255}), sprite(kSprite, {{place(1, kShape)}}),
                        place(1, kSprite, 0, 0, "kid"), actions(script)}}));
  }

  DisplayObject& kid() { return *PlayerInternals::root(player)->childNamed("kid"); }

  Player player;
  Lines traces;
};

TEST_F(DisplayScriptObjectTest, ScalesAndRotationReadAsTheOriginalKeepsThem) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> sets;  // member, Push operand
    std::vector<std::string> read;
    Lines expected;
  };
  const Case cases[] = {
      {{{"_rotation", "270"}}, {"_rotation"}, {"-90"}},
      {{{"_rotation", "-190"}}, {"_rotation"}, {"170"}},
      {{{"_rotation", "720"}}, {"_rotation"}, {"0"}},
      {{{"_rotation", "180"}}, {"_rotation", "_xscale"}, {"180", "100"}},
      {{{"_xscale", "-100"}}, {"_xscale", "_width", "_rotation"}, {"-100", "20", "0"}},
      {{{"_yscale", "0"}}, {"_height", "_yscale"}, {"0", "0"}},
      {{{"_yscale", "0"}, {"_yscale", "250"}}, {"_yscale", "_height"}, {"250", "25"}},
      {{{"_xscale", "-50"}, {"_x", "7"}}, {"_xscale", "_x"}, {"-50", "7"}},
      {{{"_alpha", "30"}}, {"_alpha"}, {"29.6875"}},
      {{{"_alpha", "50"}}, {"_alpha"}, {"50"}},
      {{{"_alpha", "-30"}}, {"_alpha"}, {"-29.6875"}},
  };
  for (const Case& c : cases) {
    std::string script;
    for (const auto& [member, value] : c.sets) script += setKid(member, value);
    for (const std::string& member : c.read) script += traceKid(member);
    run(script);
    EXPECT_EQ(traces, c.expected) << c.sets.front().first << " = " << c.sets.front().second;
  }
}

TEST_F(DisplayScriptObjectTest, ANegativeScaleMirrorsTheObject) {
  run(setKid("_xscale", "-200"));
  const Transform& matrix = kid().matrix();
  EXPECT_DOUBLE_EQ(matrix.a, -2);
  EXPECT_DOUBLE_EQ(matrix.d, 1);
}

// A script's scales last until the object is given a matrix of another linear part.
TEST_F(DisplayScriptObjectTest, AMatrixSetOtherwiseForgetsTheScalesAScriptGave) {
  player.load(bytes({{rectangle(kShape, {0, 400, 0, 200}, {0, 0, 255}), sprite(kSprite, {{place(1, kShape)}}),
                      place(1, kSprite, 0, 0, "kid"), actions(setKid("_xscale", "-100") + traceKid("_xscale"))},
                     {actions(traceKid("_xscale") + "Stop")}}));
  kid().setMatrix(Transform::translation(40, 0));
  player.tick();
  EXPECT_EQ(traces, (Lines{"-100", "100"}));
}

}  // namespace
}  // namespace quindra::engine
