#include "table/drawing/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "table/drawing/Primitives.h"

namespace quindra::table {
namespace {

Contour square(double x0, double y0, double side) {
  return rectangleContour({x0, y0}, {x0 + side, y0 + side});
}

TEST(GeometryTest, SignedAreaIsPositiveClockwiseOnScreen) {
  const Contour clockwise = square(0, 0, 10);
  EXPECT_DOUBLE_EQ(signedArea(clockwise), 100);
  EXPECT_DOUBLE_EQ(signedArea(reversed(clockwise)), -100);
  // (0,0) -> (10,0) -> (10,10) runs right along the top, then down: clockwise on screen.
  EXPECT_EQ(clockwise.segments[0].end, (Point{10, 0}));
}

TEST(GeometryTest, CurvedAreaCountsTheBulge) {
  // A parabolic cap over a chord of 10 with control 10 above: 2/3 of the control triangle.
  const Contour cap{{0, 0}, {{Segment::Kind::Quad, {5, -10}, {10, 0}}, {Segment::Kind::Line, {}, {0, 0}}}};
  EXPECT_NEAR(std::fabs(signedArea(cap)), 2.0 / 3.0 * 50, 1e-9);
}

TEST(GeometryTest, ReversedKeepsTheStartAndThePieces) {
  const Contour cap{{0, 0}, {{Segment::Kind::Quad, {5, -10}, {10, 0}}, {Segment::Kind::Line, {}, {0, 0}}}};
  const Contour back = reversed(cap);
  EXPECT_EQ(back.start, cap.start);
  ASSERT_EQ(back.segments.size(), 2u);
  EXPECT_EQ(back.segments[0].kind, Segment::Kind::Line);
  EXPECT_EQ(back.segments[0].end, (Point{10, 0}));
  EXPECT_EQ(back.segments[1].kind, Segment::Kind::Quad);
  EXPECT_EQ(back.segments[1].control, (Point{5, -10}));
  EXPECT_EQ(back.segments[1].end, (Point{0, 0}));
  EXPECT_EQ(reversed(back), cap);
}

TEST(GeometryTest, BoundsReachTheCurveNotTheControl) {
  const Contour cap{{0, 0}, {{Segment::Kind::Quad, {5, -10}, {10, 0}}, {Segment::Kind::Line, {}, {0, 0}}}};
  const PointBounds bounds = boundsOf(cap);
  EXPECT_DOUBLE_EQ(bounds.rect().top, -5);  // the curve's top, half way to the control
  EXPECT_DOUBLE_EQ(bounds.rect().right, 10);
  EXPECT_DOUBLE_EQ(bounds.rect().bottom, 0);
}

TEST(GeometryTest, EllipseFollowsTheTrueCurve) {
  const Point centre{277.65, 313.91};
  const double rx = 107.29;
  const double ry = 109.88;
  const Contour ellipse = ellipseContour(centre, rx, ry);
  EXPECT_NEAR(signedArea(ellipse), std::numbers::pi * rx * ry, 1e-3 * rx * ry);
  double worst = 0;
  for (const Point p : flattened(ellipse, 64)) {
    const double level = std::hypot((p.x - centre.x) / rx, (p.y - centre.y) / ry);
    worst = std::max(worst, std::fabs(level - 1));
  }
  EXPECT_LT(worst, 3e-4);
  const PointBounds bounds = boundsOf(ellipse);
  EXPECT_NEAR(bounds.rect().right - bounds.rect().left, 2 * rx, 1e-9);
  EXPECT_NEAR(bounds.rect().bottom - bounds.rect().top, 2 * ry, 1e-9);
}

TEST(GeometryTest, HolesTurnTheOtherWayFromTheirBoundary) {
  // A ring of two squares, both given clockwise, and a separate square beside them.
  const std::vector<Contour> oriented =
      orientedFillOnLeft({square(0, 0, 10), square(3, 3, 4), square(20, 0, 5)});
  EXPECT_LT(signedArea(oriented[0]), 0);  // boundary: counter-clockwise, fill on the left
  EXPECT_GT(signedArea(oriented[1]), 0);  // hole
  EXPECT_LT(signedArea(oriented[2]), 0);
  // Oriented already: left as they are.
  EXPECT_EQ(orientedFillOnLeft(oriented), oriented);
}

TEST(GeometryTest, EnclosesByEvenOdd) {
  const Contour ellipse = ellipseContour({0, 0}, 10, 5);
  EXPECT_TRUE(encloses(ellipse, {9.9, 0}));
  EXPECT_TRUE(encloses(ellipse, {0, -4.9}));
  EXPECT_FALSE(encloses(ellipse, {7.2, 3.6}));  // outside, beyond the curve's shoulder
  EXPECT_FALSE(encloses(ellipse, {10.1, 0}));
}

TEST(GeometryTest, TransformMapsControlPointsToo) {
  const Contour cap{{0, 0}, {{Segment::Kind::Quad, {5, -10}, {10, 0}}, {Segment::Kind::Line, {}, {0, 0}}}};
  const Contour moved = transformed(cap, Transform::translation(1, 2) * Transform::scaling(2, 1));
  EXPECT_EQ(moved.start, (Point{1, 2}));
  EXPECT_EQ(moved.segments[0].control, (Point{11, -8}));
  EXPECT_EQ(moved.segments[0].end, (Point{21, 2}));
  EXPECT_NEAR(signedArea(moved), 2 * signedArea(cap), 1e-9);
}

}  // namespace
}  // namespace quindra::table
