/*
 * Computes bounds of points, maps and inverts affine transforms, and finds how many chords a
 * quadratic curve needs. Cases without a usable answer are settled by value: a rectangle without
 * area maps to a default one, and a transform that cannot be inverted gives nullopt.
 */
#include "player/canvas/Geometry.h"

#include <cmath>

namespace quindra::canvas {

void PointBounds::include(Point p) {
  if (!m_hasPoints) {
    m_rect = {p.x, p.y, p.x, p.y};
    m_hasPoints = true;
    return;
  }
  m_rect.left = std::min(m_rect.left, p.x);
  m_rect.top = std::min(m_rect.top, p.y);
  m_rect.right = std::max(m_rect.right, p.x);
  m_rect.bottom = std::max(m_rect.bottom, p.y);
}

void PointBounds::include(const PointBounds& other) {
  // An empty operand still holds a default rectangle; without this check its corners would pull
  // the origin into the bounds.
  if (other.isEmpty()) return;
  include(Point{other.m_rect.left, other.m_rect.top});
  include(Point{other.m_rect.right, other.m_rect.bottom});
}

Transform Transform::rotation(double radians) {
  const double cosine = std::cos(radians);
  const double sine = std::sin(radians);
  // With y downwards, a clockwise turn takes (1, 0) towards (0, 1).
  return {cosine, sine, -sine, cosine, 0, 0};
}

RectF Transform::mapRect(const RectF& r) const {
  if (r.isEmpty()) return {};
  // A turn or skew can make any corner the outermost, so all four are mapped. With (x, y) going to
  // (-y, x), the rectangle {0, 0, 2, 1} becomes {-1, 0, 0, 2}.
  const Point corners[] = {apply({r.left, r.top}), apply({r.right, r.top}), apply({r.left, r.bottom}),
                           apply({r.right, r.bottom})};
  RectF out{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Point& p : corners) {
    out.left = std::min(out.left, p.x);
    out.top = std::min(out.top, p.y);
    out.right = std::max(out.right, p.x);
    out.bottom = std::max(out.bottom, p.y);
  }
  return out;
}

std::optional<Transform> Transform::inverted() const {
  const double determinant = a * d - b * c;
  if (determinant == 0 || !std::isfinite(determinant)) return std::nullopt;
  const double inverse = 1 / determinant;
  Transform out{d * inverse, -b * inverse, -c * inverse, a * inverse, 0, 0};
  // The inverse must take (tx, ty) back to the origin, so the offset goes through the inverted
  // linear part and is negated. For scale 2 and shift 10, out.a is 0.5 and out.tx is -5: 5 maps to
  // 20, and 20 back to 5.
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  // A determinant very close to zero passes the first check, yet dividing by it can still
  // overflow.
  if (!std::isfinite(out.tx) || !std::isfinite(out.ty)) return std::nullopt;
  return out;
}

// With n chords, h is 1/n, so bendLength / (4 n^2) <= tolerance is solved for n and rounded up. A
// bend of 10 and a tolerance of 0.25 give 3.16, hence 4.
double chordsWithin(double bendLength, double tolerance) { return std::ceil(std::sqrt(bendLength / (4 * tolerance))); }

}  // namespace quindra::canvas
