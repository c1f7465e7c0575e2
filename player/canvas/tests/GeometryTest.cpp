/*
 * Checks the geometry helpers on small inputs whose results can be worked out by hand. Point
 * bounds run as a parameterized table, with a separate test for merging bounds; rotation, the
 * order of a transform product and the chord count follow. Exact comparison is used except for
 * rotation, whose sine and cosine are rounded.
 */
#include "player/canvas/Geometry.h"

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace quindra::canvas {
namespace {

struct BoundsCase {
  const char* what;
  std::vector<Point> points;
  bool empty;
  RectF rect;
  // GoogleTest finds this by argument-dependent lookup and prints the short description when a
  // case fails.
  friend void PrintTo(const BoundsCase& c, std::ostream* out) { *out << c.what; }
};

class PointBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(PointBoundsTest, HoldEveryPointIncluded) {
  const BoundsCase& c = GetParam();
  PointBounds bounds;
  for (const Point p : c.points) bounds.include(p);
  EXPECT_EQ(bounds.isEmpty(), c.empty);
  EXPECT_EQ(bounds.rect(), c.rect);
}

// The single point and the vertical line have no area but are not empty. They also show that the
// first point replaces the default rectangle: starting from the origin, (3, -2) would give {0, -2,
// 3, 0}.
INSTANTIATE_TEST_SUITE_P(
    Points, PointBoundsTest,
    ::testing::Values(BoundsCase{"none", {}, true, {}},
                      BoundsCase{"one point", {{3, -2}}, false, {3, -2, 3, -2}},
                      BoundsCase{"a vertical line", {{1, 5}, {1, -4}}, false, {1, -4, 1, 5}},
                      BoundsCase{"scattered", {{2, 2}, {-1, 7}, {4, 0}, {0, 3}}, false, {-1, 0, 4, 7}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a test name, so "one point"
      // becomes "one_point". The descriptions must also stay distinct, as names in a suite may not
      // repeat.
      std::string name = info.param.what;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST(PointBoundsTest, IncludingOtherBoundsTakesTheirCornersAndIgnoresEmptyOnes) {
  PointBounds far;
  far.include({10, -10});
  PointBounds bounds;
  // Empty bounds are included twice, here into empty bounds and later into filled ones, because
  // only the second could show the origin slipping in as an extra point.
  bounds.include(PointBounds{});
  EXPECT_TRUE(bounds.isEmpty());
  bounds.include({1, 1});
  bounds.include(far);
  bounds.include(PointBounds{});
  EXPECT_EQ(bounds.rect(), (RectF{1, -10, 10, 1}));
}

TEST(TransformTest, RotationTurnsClockwiseOnScreen) {
  const Point down = Transform::rotation(std::numbers::pi / 2).apply({1, 0});
  // The cosine of the nearest double to pi / 2 is tiny but not zero, so an exact comparison would
  // fail.
  EXPECT_NEAR(down.x, 0, 1e-12);
  EXPECT_NEAR(down.y, 1, 1e-12);
  const Point left = Transform::rotation(std::numbers::pi / 2).apply({0, 1});
  EXPECT_NEAR(left.x, -1, 1e-12);
  EXPECT_NEAR(left.y, 0, 1e-12);
}

TEST(TransformTest, AProductAppliesItsRightOperandFirst) {
  const Transform map = Transform::translation(5, 0) * Transform::scaling(2, 3);
  // (1, 1) is scaled to (2, 3) and then shifted to (7, 3). In the opposite order it would be (12,
  // 3).
  EXPECT_EQ(map.apply({1, 1}), (Point{7, 3}));
}

TEST(ChordsWithinTest, IsTheFewestChordsThatStrayNoFartherThanTheTolerance) {
  // A chord over a parameter span h strays bend h^2 / 4: 4 chords of a bend of 16 stray 0.25.
  EXPECT_EQ(chordsWithin(16, 0.25), 4);
  // The square root of 16.5 is about 4.06, so a fifth chord is needed. In the next line, 2.5 / 0.4
  // is 6.25, whose root 2.5 rounds up to 3.
  EXPECT_EQ(chordsWithin(16.5, 0.25), 5);
  EXPECT_EQ(chordsWithin(2.5, 0.1), 3);
  EXPECT_EQ(chordsWithin(0, 0.25), 0);
}

}  // namespace
}  // namespace quindra::canvas
