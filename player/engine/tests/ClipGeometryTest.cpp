// getBounds, hitTest, localToGlobal and globalToLocal as scripts call them on clips placed,
// scaled and turned: in pixels, in the space asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/engine/Player.h"
#include "player/engine/tests/MovieBuilder.h"

namespace quindra::engine {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

constexpr std::uint16_t kShape = 1;
constexpr std::uint16_t kSprite = 2;

// clip.method(args...) with its result traced; args are assembly pushing one value each,
// first to last.
std::string traceCall(std::string_view clip, std::string_view method, const std::vector<std::string>& args = {}) {
  // CallMethod takes the method name from the top of the stack, then the object, the argument
  // count and the arguments. The arguments are therefore pushed last to first, which leaves the
  // first one on top of the others.
  std::string text;
  for (auto it = args.rbegin(); it != args.rend(); ++it) text += *it + "\n";
  return text + "Push " + std::to_string(args.size()) + ", \"" + std::string(clip) + "\"\nGetVariable\nPush \"" +
         std::string(method) + "\"\nCallMethod\nTrace\n";
}

std::string variable(std::string_view name) { return "Push \"" + std::string(name) + "\"\nGetVariable"; }
// The operand goes into the assembly as it is, so a string argument needs its own quotes, as in
// push("\"_root.big\"").
std::string push(std::string_view operand) { return "Push " + std::string(operand); }

// The four edges of clip.getBounds(args...), each traced.
std::string traceBounds(std::string_view clip, const std::vector<std::string>& args = {}) {
  // The name r goes on the stack before the call, so that SetVariable finds it beneath the result.
  // The edges are then traced as xMin, yMin, xMax, yMax, the order the expected lists follow.
  std::string text = "Push \"r\"\n";
  for (auto it = args.rbegin(); it != args.rend(); ++it) text += *it + "\n";
  text += "Push " + std::to_string(args.size()) + ", \"" + std::string(clip) +
          "\"\nGetVariable\nPush \"getBounds\"\nCallMethod\nSetVariable\n";
  for (std::string_view edge : {"xMin", "yMin", "xMax", "yMax"}) {
    text += "Push \"r\"\nGetVariable\nPush \"" + std::string(edge) + "\"\nGetMember\nTrace\n";
  }
  return text;
}

// p = {x: x, y: y}; clip.method(p); trace(p.x); trace(p.y).
std::string tracePointCall(std::string_view clip, std::string_view method, std::string_view x, std::string_view y) {
  // The object is kept in the variable p because the method writes its answer into that object.
  // The call's own result is popped, and the members are read from p afterwards.
  return "Push \"p\", \"x\", " + std::string(x) + ", \"y\", " + std::string(y) + ", 2\nInitObject\nSetVariable\n" +
         "Push \"p\"\nGetVariable\nPush 1, \"" + std::string(clip) + "\"\nGetVariable\nPush \"" + std::string(method) +
         "\"\nCallMethod\nPop\n" + "Push \"p\"\nGetVariable\nPush \"x\"\nGetMember\nTrace\n" +
         "Push \"p\"\nGetVariable\nPush \"y\"\nGetMember\nTrace\n";
}

class ClipGeometryTest : public ::testing::Test {
protected:
  ClipGeometryTest() {
    player.setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
  }

  // Clips of a 40 by 30 pixel rectangle: box at (100, 50), big twice the size at (200,
  // 100), near at (120, 60) over box, turned at (400, 300) a quarter of a half turn round.
  Lines run(const std::string& script) {
    // The sink keeps appending to traces for the life of the fixture, so lines from an earlier run
    // would otherwise mix with these.
    traces.clear();
    swf::PlaceObject2 big = place(2, kSprite, 0, 0, "big");
    big.matrix = scaledTranslation(2, 2, 200, 100);
    // 800 by 600 twips make the 40 by 30 pixels. The actions come after the placements, since they
    // look the clips up by name, and turned is rotated before the script under test starts.
    // Loading already runs this frame, so traces is complete without a tick.
    player.load(bytes({{rectangle(kShape, {0, 800, 0, 600}, {0, 0, 255}), sprite(kSprite, {{place(1, kShape)}}),
                        place(1, kSprite, 100, 50, "box"), big, place(3, kSprite, 120, 60, "near"),
                        place(4, kSprite, 400, 300, "turned"),
                        actions("Push \"turned\"\nGetVariable\nPush \"_rotation\", 45\nSetMember\n" + script)}}));
    return traces;
  }

  Player player;
  Lines traces;
};

TEST_F(ClipGeometryTest, GetBoundsMeasuresInTheSpaceAsked) {
  struct Case {
    std::string script;
    Lines expected;
  };
  // In the space of big, which is doubled and placed at (200, 100), box's stage edges 100..140 and
  // 50..80 become (100 - 200) / 2 = -50 to -30 and (50 - 100) / 2 = -25 to -10. With no argument
  // the clip's own space is used. An empty clip reports one large value for all four edges, not
  // zeros.
  const Case cases[] = {
      {traceBounds("box"), {"0", "0", "40", "30"}},
      {traceBounds("box", {variable("_root")}), {"100", "50", "140", "80"}},
      {traceBounds("big", {variable("_root")}), {"200", "100", "280", "160"}},
      {traceBounds("box", {variable("big")}), {"-50", "-25", "-30", "-10"}},
      {traceBounds("box", {push("\"_root.big\"")}), {"-50", "-25", "-30", "-10"}},
      {traceBounds("box", {variable("box")}), {"0", "0", "40", "30"}},
      // A clip holding nothing.
      {"Push \"e\", 9, \"e\", 2, \"_root\"\nGetVariable\nPush \"createEmptyMovieClip\"\nCallMethod\nSetVariable\n" +
           traceBounds("e", {variable("_root")}),
       {"6710886.35", "6710886.35", "6710886.35", "6710886.35"}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.script), c.expected) << c.script;
}

TEST_F(ClipGeometryTest, HitTestTakesAStagePointOrAnotherObject) {
  struct Case {
    std::string script;
    Lines expected;
  };
  // A third argument of true tests the drawn shape, false only the bounds on the stage. For
  // turned, (420, 305) is (20, 5) from its origin; turned back by 45 degrees that is about (17.7,
  // -10.6), above the rectangle though within its bounds, while (405, 320) gives about (17.7,
  // 10.6), inside. 140.05 is one twip past box's right edge. A target that names nothing, or no
  // argument at all, gives false.
  const Case cases[] = {
      {traceCall("box", "hitTest", {push("110"), push("60"), push("false")}), {"true"}},
      {traceCall("box", "hitTest", {push("10"), push("10"), push("false")}), {"false"}},
      {traceCall("box", "hitTest", {push("110"), push("60"), push("true")}), {"true"}},
      // The bounds' edges are inside.
      {traceCall("box", "hitTest", {push("140"), push("80"), push("false")}), {"true"}},
      {traceCall("box", "hitTest", {push("140.05"), push("80"), push("false")}), {"false"}},
      // A hidden clip is hit all the same.
      {"Push \"box\"\nGetVariable\nPush \"_visible\", false\nSetMember\n" +
           traceCall("box", "hitTest", {push("110"), push("60"), push("true")}),
       {"true"}},
      // Within the turned clip's bounds on the stage but off its rectangle.
      {traceCall("turned", "hitTest", {push("420"), push("305"), push("false")}), {"true"}},
      {traceCall("turned", "hitTest", {push("420"), push("305"), push("true")}), {"false"}},
      {traceCall("turned", "hitTest", {push("405"), push("320"), push("true")}), {"true"}},
      {traceCall("box", "hitTest", {variable("near")}), {"true"}},
      {traceCall("box", "hitTest", {variable("big")}), {"false"}},
      {traceCall("box", "hitTest", {push("\"_root.near\"")}), {"true"}},
      {traceCall("box", "hitTest", {push("\"nobody\"")}), {"false"}},
      {traceCall("box", "hitTest"), {"false"}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.script), c.expected) << c.script;
}

TEST_F(ClipGeometryTest, PointsMapBetweenAClipsSpaceAndTheStage) {
  struct Case {
    std::string script;
    Lines expected;
  };
  // For big, 10 * 2 + 200 = 220 and 5 * 2 + 100 = 110, and globalToLocal undoes exactly that. The
  // main timeline has no offset, so its points stay as they are.
  const Case cases[] = {
      {tracePointCall("big", "localToGlobal", "10", "5"), {"220", "110"}},
      {tracePointCall("big", "globalToLocal", "220", "110"), {"10", "5"}},
      {tracePointCall("box", "localToGlobal", "0", "0"), {"100", "50"}},
      {tracePointCall("_root", "globalToLocal", "3", "4"), {"3", "4"}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.script), c.expected) << c.script;
}

}  // namespace
}  // namespace quindra::engine
