#include "player/engine/ShapeResolver.h"

#include <gtest/gtest.h>

#include "player/engine/PathHitTest.h"
#include "player/engine/RecordingCanvas.h"

namespace quindra::engine {
namespace {

using swf::CurvedEdge;
using swf::StraightEdge;
using swf::StyleChange;

constexpr swf::Rgb kRed{255, 0, 0};
constexpr swf::Rgb kBlue{0, 0, 255};

StyleChange moveWith(std::int32_t x, std::int32_t y, std::uint32_t fill0, std::uint32_t fill1) {
  StyleChange change;
  change.moveTo = swf::MoveTo{x, y};
  change.fillStyle0 = fill0;
  change.fillStyle1 = fill1;
  return change;
}

swf::DefineShape shapeOf(std::vector<swf::FillStyle> styles, std::vector<swf::ShapeRecord> records) {
  swf::DefineShape shape;
  shape.fillStyles = std::move(styles);
  shape.records = std::move(records);
  return shape;
}

std::vector<std::string> describe(const std::vector<FillPath>& fills) {
  std::vector<std::string> out;
  for (const FillPath& fill : fills) out.push_back(formatColor(fill.color) + " " + formatPath(fill.path));
  return out;
}

// Two squares side by side, red left and blue right, drawn as an authoring tool draws them:
// the outline once with each square's fill on its right, the shared edge once with red on
// its right (fillStyle1) and blue on its left (fillStyle0).
TEST(ShapeResolverTest, SharedEdgeClosesBothFills) {
  const auto shape = shapeOf({{.color = kRed}, {.color = kBlue}},
                             {moveWith(0, 0, 0, 1), StraightEdge{100, 0},
                              moveWith(100, 0, 0, 2), StraightEdge{100, 0}, StraightEdge{0, 100}, StraightEdge{-100, 0},
                              moveWith(100, 100, 0, 1), StraightEdge{-100, 0}, StraightEdge{0, -100},
                              moveWith(100, 0, 2, 1), StraightEdge{0, 100}});
  EXPECT_EQ(describe(resolveShape(shape).fills),
            (std::vector<std::string>{"#FF0000 M 0 0 L 100 0 L 100 100 L 0 100 L 0 0 Z",
                                      "#0000FF M 100 0 L 200 0 L 200 100 L 100 100 L 100 0 Z"}));
}

// The same square drawn anticlockwise with its fill on the left (fillStyle0): the edges are
// reversed and come out as the clockwise contour, starting from the first edge's far end.
TEST(ShapeResolverTest, FillStyle0EdgesAreReversed) {
  const auto shape = shapeOf({{.color = kRed}}, {moveWith(0, 0, 1, 0), StraightEdge{0, 100}, StraightEdge{100, 0},
                                                 StraightEdge{0, -100}, StraightEdge{-100, 0}});
  const auto fills = resolveShape(shape).fills;
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(formatPath(fills[0].path), "M 0 100 L 0 0 L 100 0 L 100 100 L 0 100 Z");
  EXPECT_TRUE(pathContains(fills[0].path, {50, 50}));
  EXPECT_FALSE(pathContains(fills[0].path, {150, 50}));
}

// Two triangles meeting at one corner, drawn as one run of edges: at the corner, of the two
// edges that leave it, the one filed first is followed, and the contour goes on through it.
TEST(ShapeResolverTest, AtAJunctionTheEdgeFiledFirstIsFollowed) {
  const auto shape = shapeOf({{.color = kRed}}, {moveWith(0, 0, 0, 1), StraightEdge{100, 100}, StraightEdge{100, 0},
                                                 StraightEdge{0, 100}, StraightEdge{-100, -100},
                                                 StraightEdge{-100, 0}, StraightEdge{0, -100}});
  const auto fills = resolveShape(shape).fills;
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(formatPath(fills[0].path), "M 0 0 L 100 100 L 200 100 L 200 200 L 100 100 L 0 100 L 0 0 Z");
}

TEST(ShapeResolverTest, CurvesKeepTheirControlPointsAndTurnWithTheEdge) {
  // A lens: a straight base and a curve bulging upwards, fill on the left side.
  const auto shape = shapeOf({{.color = kRed}}, {moveWith(0, 0, 1, 0), StraightEdge{200, 0},
                                                 CurvedEdge{-100, -100, -100, 100}});
  const auto fills = resolveShape(shape).fills;
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(formatPath(fills[0].path), "M 200 0 L 0 0 Q 100 -100 200 0 Z");
  EXPECT_EQ(fills[0].path.bounds, (RectF{0, -100, 200, 0}));
  EXPECT_TRUE(pathContains(fills[0].path, {100, -30}));
  EXPECT_FALSE(pathContains(fills[0].path, {100, -80}));  // inside the control triangle only
}

TEST(ShapeResolverTest, AHoleIsLeftOutByTheEvenOddRule) {
  // Outer square and an inner one, both with the fill on their right.
  const auto shape = shapeOf({{.color = kRed}},
                             {moveWith(0, 0, 0, 1), StraightEdge{300, 0}, StraightEdge{0, 300}, StraightEdge{-300, 0},
                              StraightEdge{0, -300}, moveWith(100, 100, 1, 0), StraightEdge{100, 0},
                              StraightEdge{0, 100}, StraightEdge{-100, 0}, StraightEdge{0, -100}});
  const auto fills = resolveShape(shape).fills;
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].path.rule, FillRule::EvenOdd);
  EXPECT_TRUE(pathContains(fills[0].path, {50, 50}));
  EXPECT_FALSE(pathContains(fills[0].path, {150, 150}));
}

TEST(ShapeResolverTest, NewStylesStartALayerDrawnAfterTheFirst) {
  StyleChange second = moveWith(10, 10, 0, 1);
  second.newStyles = swf::NewStyles{{{.color = kBlue}}, {}};
  const auto shape = shapeOf({{.color = kRed}}, {moveWith(0, 0, 0, 1), StraightEdge{100, 0}, StraightEdge{0, 100},
                                                 StraightEdge{-100, -100}, second, StraightEdge{10, 0},
                                                 StraightEdge{0, 10}, StraightEdge{-10, -10}});
  EXPECT_EQ(describe(resolveShape(shape).fills),
            (std::vector<std::string>{"#FF0000 M 0 0 L 100 0 L 100 100 L 0 0 Z",
                                      "#0000FF M 10 10 L 20 10 L 20 20 L 10 10 Z"}));
}

TEST(ShapeResolverTest, UnusableFillsAreLeftOut) {
  swf::FillStyle gradient{.type = swf::FillStyle::Type::RadialGradient};
  gradient.gradient = {{0, kBlue}, {255, kRed}};
  swf::FillStyle bitmap{.type = swf::FillStyle::Type::ClippedBitmap};
  const std::vector<swf::ShapeRecord> triangle = {StraightEdge{100, 0}, StraightEdge{0, 100}, StraightEdge{-100, -100}};
  std::vector<swf::ShapeRecord> records;
  for (std::uint32_t fill : {1u, 2u, 7u}) {  // gradient, bitmap, no such style
    records.push_back(moveWith(0, 0, 0, fill));
    records.insert(records.end(), triangle.begin(), triangle.end());
  }
  const auto fills = resolveShape(shapeOf({gradient, bitmap}, records)).fills;
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].color, (Color{0, 0, 255, 255}));  // the gradient's first colour
}

TEST(ShapeResolverTest, AnOpenOutlineStaysOpenWithoutTrouble) {
  const auto shape = shapeOf({{.color = kRed}}, {moveWith(0, 0, 0, 1), StraightEdge{100, 0}, StraightEdge{0, 100}});
  const auto fills = resolveShape(shape).fills;
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(formatPath(fills[0].path), "M 0 0 L 100 0 L 100 100 Z");
  EXPECT_TRUE(pathContains(fills[0].path, {90, 10}));  // closed by a straight line when filled
}

// The outline a layer's fills are drawn under: the edges they share drop out, whether the
// file drew a shared edge once with a fill on either side or once for each fill, and a
// layer whose fills share no edge gets none.
TEST(ShapeResolverTest, LayerOutlineLeavesOutTheEdgesItsFillsShare) {
  const std::vector<swf::FillStyle> redAndBlue = {{.color = kRed}, {.color = kBlue}};
  const struct {
    const char* how;
    std::vector<swf::ShapeRecord> records;
    std::string outline;
  } cases[] = {
      {"shared edge drawn once, a fill on either side",
       {moveWith(0, 0, 0, 1), StraightEdge{100, 0}, moveWith(100, 0, 0, 2), StraightEdge{100, 0},
        StraightEdge{0, 100}, StraightEdge{-100, 0}, moveWith(100, 100, 0, 1), StraightEdge{-100, 0},
        StraightEdge{0, -100}, moveWith(100, 0, 2, 1), StraightEdge{0, 100}},
       "M 0 0 L 100 0 L 200 0 L 200 100 L 100 100 L 0 100 L 0 0 Z"},
      {"each fill drawn whole, the shared curve once each way",
       {moveWith(0, 0, 0, 1), StraightEdge{100, 0}, CurvedEdge{50, 50, -50, 50}, StraightEdge{-100, 0},
        StraightEdge{0, -100}, moveWith(100, 0, 0, 2), StraightEdge{100, 0}, StraightEdge{0, 100},
        StraightEdge{-100, 0}, CurvedEdge{50, -50, -50, -50}},
       "M 0 0 L 100 0 L 200 0 L 200 100 L 100 100 L 0 100 L 0 0 Z"},
      {"two fills apart",
       {moveWith(0, 0, 0, 1), StraightEdge{100, 0}, StraightEdge{0, 100}, StraightEdge{-100, -100},
        moveWith(300, 0, 0, 2), StraightEdge{100, 0}, StraightEdge{0, 100}, StraightEdge{-100, -100}},
       ""},
  };
  for (const auto& c : cases) {
    const ResolvedShape resolved = resolveShape(shapeOf(redAndBlue, c.records));
    ASSERT_EQ(resolved.outlines.size(), 1u) << c.how;
    EXPECT_EQ(resolved.fills.size(), 2u) << c.how;
    EXPECT_EQ(formatPath(resolved.outlines[0]), c.outline) << c.how;
  }
}

TEST(ShapeResolverTest, EachLayerHasItsOwnOutline) {
  StyleChange second = moveWith(0, 0, 0, 1);
  second.newStyles = swf::NewStyles{{{.color = kRed}, {.color = kBlue}}, {}};
  const auto resolved = resolveShape(shapeOf(
      {{.color = kRed}}, {moveWith(0, 0, 0, 1), StraightEdge{100, 0}, StraightEdge{0, 100}, StraightEdge{-100, -100},
                          second, StraightEdge{10, 0}, StraightEdge{0, 10}, moveWith(10, 10, 0, 2),
                          StraightEdge{-10, 0}, StraightEdge{0, -10}, moveWith(0, 0, 1, 2), StraightEdge{10, 10}}));
  EXPECT_EQ(describe(resolved.fills),
            (std::vector<std::string>{"#FF0000 M 0 0 L 100 0 L 100 100 L 0 0 Z",
                                      "#FF0000 M 0 0 L 10 0 L 10 10 L 0 0 Z",
                                      "#0000FF M 10 10 L 0 10 L 0 0 L 10 10 Z"}));
  EXPECT_EQ((std::vector<std::uint32_t>{resolved.fills[0].layer, resolved.fills[1].layer, resolved.fills[2].layer}),
            (std::vector<std::uint32_t>{0, 1, 1}));
  ASSERT_EQ(resolved.outlines.size(), 2u);
  EXPECT_EQ(formatPath(resolved.outlines[0]), "");  // one fill: nothing shared
  EXPECT_EQ(formatPath(resolved.outlines[1]), "M 0 0 L 10 0 L 10 10 L 0 10 L 0 0 Z");
}

TEST(ShapeResolverTest, GlyphFillsOnEitherSideMakeOnePath) {
  // A glyph outline with its fill on the left, then a second contour with it on the right.
  const std::vector<swf::ShapeRecord> records = {
      moveWith(0, 0, 1, 0),     StraightEdge{0, -500}, StraightEdge{400, 0}, StraightEdge{-400, 500},
      moveWith(600, 0, 0, 1),   StraightEdge{100, 0},  StraightEdge{0, -100}, StraightEdge{-100, 100}};
  EXPECT_EQ(formatPath(resolveGlyph(records)),
            "M 0 -500 L 0 0 L 400 -500 L 0 -500 Z M 600 0 L 700 0 L 700 -100 L 600 0 Z");
}

}  // namespace
}  // namespace quindra::engine
