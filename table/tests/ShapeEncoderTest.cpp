#include "table/shape/ShapeEncoder.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "player/swf/Reader.h"
#include "player/swf/Writer.h"
#include "table/drawing/DrawingParser.h"
#include "table/drawing/Geometry.h"
#include "table/drawing/Primitives.h"
#include "table/tests/ShapeRecordWalk.h"

namespace quindra::table {
namespace {

using testing_support::TwipPoint;
using testing_support::twiceCornerArea;
using testing_support::walk;

constexpr swf::Rgb kRed{0xFF, 0, 0};
constexpr swf::Rgb kBlue{0, 0, 0xFF};

swf::FillStyle solid(swf::Rgb colour) {
  swf::FillStyle fill;
  fill.color = {colour.r, colour.g, colour.b};
  return fill;
}

Region region(swf::Rgb colour, std::vector<Contour> contours) {
  Region result;
  result.colour = colour;
  result.contours = std::move(contours);
  return result;
}

TEST(ShapeEncoderTest, ClosedPathsInTwipsWithTheFillOnTheLeft) {
  const Drawing drawing{{{"only", {region(kRed, {rectangleContour({1, 2}, {11, 7})})}}}};
  const swf::DefineShape shape = encodeShape(drawing, 7);
  EXPECT_EQ(shape.shapeId, 7);
  EXPECT_EQ(shape.kind, swf::DefineShape::Kind::Shape2);
  EXPECT_EQ(shape.fillStyles, std::vector<swf::FillStyle>{solid(kRed)});
  EXPECT_TRUE(shape.lineStyles.empty());
  EXPECT_EQ(shape.bounds, (swf::Rect{20, 220, 40, 140}));

  const auto paths = walk(shape.records);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0].fill, 1u);
  EXPECT_EQ(paths[0].corners.front(), (TwipPoint{20, 40}));
  EXPECT_EQ(paths[0].corners.back(), paths[0].corners.front());
  // Given clockwise, written counter-clockwise: the fill lies left of travel.
  EXPECT_EQ(twiceCornerArea(paths[0].corners), -2 * 200 * 100);
  const auto* first = std::get_if<swf::StyleChange>(&shape.records.front());
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->fillStyle1.has_value());
}

TEST(ShapeEncoderTest, LaterLayersStartNewFillLists) {
  const Drawing drawing{{
      {"under", {region(kRed, {rectangleContour({0, 0}, {10, 10})}),
                 region(kBlue, {rectangleContour({10, 0}, {20, 10})}),
                 region(kRed, {rectangleContour({20, 0}, {30, 10})})}},
      {"over", {region(kBlue, {rectangleContour({2, 2}, {8, 8})})}},
  }};
  const swf::DefineShape shape = encodeShape(drawing, 1);
  EXPECT_EQ(shape.fillStyles, (std::vector<swf::FillStyle>{solid(kRed), solid(kBlue)}));  // one per colour

  const auto paths = walk(shape.records);
  ASSERT_EQ(paths.size(), 4u);
  EXPECT_EQ(paths[0].fill, 1u);
  EXPECT_EQ(paths[1].fill, 2u);
  EXPECT_EQ(paths[2].fill, 1u);
  EXPECT_EQ(paths[3].layer, 1u);
  EXPECT_EQ(paths[3].fill, 1u);  // blue is the first of the new list

  std::size_t newLists = 0;
  for (const swf::ShapeRecord& record : shape.records) {
    if (const auto* change = std::get_if<swf::StyleChange>(&record); change && change->newStyles) {
      ++newLists;
      EXPECT_EQ(change->newStyles->fillStyles, std::vector<swf::FillStyle>{solid(kBlue)});
      EXPECT_FALSE(change->moveTo.has_value());
    }
  }
  EXPECT_EQ(newLists, 1u);
  // The layer's first path names its fill again, although the index is the same number.
  std::size_t afterNewList = 0;
  while (afterNewList < shape.records.size()) {
    const auto* change = std::get_if<swf::StyleChange>(&shape.records[afterNewList++]);
    if (change && change->newStyles) {
      break;
    }
  }
  ASSERT_LT(afterNewList, shape.records.size());
  const auto* move = std::get_if<swf::StyleChange>(&shape.records[afterNewList]);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->fillStyle0, 1u);
}

TEST(ShapeEncoderTest, RoundsPositionsNotStepsSoPathsDoNotDrift) {
  // Thirty steps of a third of a pixel each way: rounding every step would drift.
  Contour zigzag{{0, 0}, {}};
  for (int k = 1; k <= 30; ++k) {
    zigzag.segments.push_back({Segment::Kind::Line, {}, {k / 3.0 + 0.01, k % 2 == 0 ? 0.0 : 0.3}});
  }
  zigzag.segments.push_back({Segment::Kind::Line, {}, {10, 5}});
  zigzag.segments.push_back({Segment::Kind::Line, {}, {0, 0}});
  const auto paths = walk(encodeShape({{{"z", {region(kRed, {zigzag})}}}}, 1).records);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0].corners.back(), paths[0].corners.front());
  const auto& corners = paths[0].corners;
  // Written reversed (counter-clockwise), so the far corner (10, 5) comes first after the start.
  EXPECT_EQ(corners[1], (TwipPoint{200, 100}));
  EXPECT_EQ(corners[2], (TwipPoint{200, 0}));  // 10.01 px -> 200 twips exactly
}

TEST(ShapeEncoderTest, CurvesKeepTheirControlPoints) {
  const Contour lens{{0, 0}, {{Segment::Kind::Quad, {5, -5}, {10, 0}}, {Segment::Kind::Quad, {5, 5}, {0, 0}}}};
  const swf::DefineShape shape = encodeShape({{{"l", {region(kRed, {lens})}}}}, 1);
  const auto paths = walk(shape.records);
  ASSERT_EQ(paths.size(), 1u);
  ASSERT_EQ(paths[0].controls.size(), 2u);
  EXPECT_EQ(paths[0].corners.back(), (TwipPoint{0, 0}));
  EXPECT_EQ(shape.bounds, (swf::Rect{0, 200, -50, 50}));  // the curves reach half way to the controls
}

TEST(ShapeEncoderTest, DropsPiecesBelowATwip) {
  const Drawing drawing{{{"tiny", {region(kRed, {rectangleContour({0, 0}, {0.01, 0.01}),
                                                 rectangleContour({0, 0}, {1, 1})})}}}};
  EXPECT_EQ(walk(encodeShape(drawing, 1).records).size(), 1u);
}

TEST(ShapeEncoderTest, RefusesEdgesLongerThanARecordHolds) {
  const Drawing drawing{{{"wide", {region(kRed, {rectangleContour({0, 0}, {3300, 10})})}}}};
  EXPECT_THROW(encodeShape(drawing, 1), std::range_error);
}

TEST(ShapeEncoderTest, GlyphsUseFillOneInEmUnits) {
  // An "o": a boundary and a hole, both as a font gives them.
  const std::vector<Contour> o{rectangleContour({0, -700}, {500, 0}),
                               reversed(rectangleContour({100, -600}, {400, -100}))};
  const auto paths = walk(encodeGlyph(o));
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0].fill, 1u);
  EXPECT_EQ(paths[1].fill, 1u);
  EXPECT_EQ(paths[0].corners.front(), (TwipPoint{0, -700}));
  EXPECT_LT(twiceCornerArea(paths[0].corners), 0);  // boundary counter-clockwise
  EXPECT_GT(twiceCornerArea(paths[1].corners), 0);  // hole clockwise
}

TEST(ShapeEncoderTest, PanelSurvivesTheSwfWriterAndReader) {
  const Drawing panel = loadDrawing(QUINDRA_TABLE_DATA_DIR "/panel.drawing");
  swf::Movie movie;
  movie.tags = {encodeShape(panel, 1), swf::ShowFrame{}, swf::End{}};
  const swf::Movie back = swf::readMovie(swf::writeMovie(movie));
  ASSERT_EQ(back.tags.size(), 3u);
  EXPECT_EQ(std::get<swf::DefineShape>(back.tags[0]), std::get<swf::DefineShape>(movie.tags[0]));
}

}  // namespace
}  // namespace quindra::table
