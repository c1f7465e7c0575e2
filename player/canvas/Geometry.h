// Points, rectangles and 2D affine transforms in floating point: the geometry the canvas
// interface speaks, shared by the engine, the player module and its hosts.
#pragma once

#include <algorithm>
#include <optional>

namespace quindra::canvas {

inline constexpr double kTwipsPerPixel = 20;

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

// An axis-aligned rectangle; empty when it covers no area (a default one is empty).
struct RectF {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  bool isEmpty() const { return !(right > left && bottom > top); }
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool intersects(const RectF& other) const {
    return !isEmpty() && !other.isEmpty() && left < other.right && other.left < right && top < other.bottom &&
           other.top < bottom;
  }
  // The smallest rectangle holding both; an empty operand adds nothing.
  RectF united(const RectF& other) const {
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
  RectF inflated(double margin) const { return {left - margin, top - margin, right + margin, bottom + margin}; }
  bool operator==(const RectF&) const = default;
};

// The smallest rectangle holding every point included so far. A RectF alone cannot keep it:
// one without area counts as empty, but the bounds of one point or of a straight line are
// not nothing.
class PointBounds {
public:
  void include(Point p);
  void include(const PointBounds& other);
  bool isEmpty() const { return !m_hasPoints; }
  // A default rectangle while empty.
  const RectF& rect() const { return m_rect; }

private:
  RectF m_rect{};
  bool m_hasPoints = false;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty), the layout of the SWF matrix.
struct Transform {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double tx = 0;
  double ty = 0;

  static Transform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Transform scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Turns clockwise on screen (y downwards) by `radians` about the origin.
  static Transform rotation(double radians);

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The bounding box of the transformed rectangle.
  RectF mapRect(const RectF& r) const;
  // nullopt when the transform collapses the plane (determinant zero or not finite).
  std::optional<Transform> inverted() const;
  // (this * other)(p) == this->apply(other.apply(p)): other is applied first.
  Transform operator*(const Transform& other) const {
    return {a * other.a + c * other.b,       b * other.a + d * other.b,
            a * other.c + c * other.d,       b * other.c + d * other.d,
            a * other.tx + c * other.ty + tx, b * other.tx + d * other.ty + ty};
  }
  bool operator==(const Transform&) const = default;
};

// How many equal chords (by parameter) a quadratic curve needs so that none strays farther
// than tolerance from it, given the length of its from - 2 control + to: a chord over a
// parameter span h strays that length times h^2 / 4. Not rounded to a bound: zero for a
// straight curve, not a number or infinite for one that is no number; callers cap it.
double chordsWithin(double bendLength, double tolerance);

}  // namespace quindra::canvas
