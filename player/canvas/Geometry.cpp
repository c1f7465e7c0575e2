#include "player/canvas/Geometry.h"

#include <cmath>

namespace quindra::canvas {

RectF Transform::mapRect(const RectF& r) const {
  if (r.isEmpty()) return {};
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
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  if (!std::isfinite(out.tx) || !std::isfinite(out.ty)) return std::nullopt;
  return out;
}

}  // namespace quindra::canvas
