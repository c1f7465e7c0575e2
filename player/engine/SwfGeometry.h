// The SWF file's fixed-point matrices, rectangles and colours as engine values.
#pragma once

#include "player/engine/CanvasNames.h"
#include "player/swf/Movie.h"

namespace quindra::engine {

// Scale and skew are divided as doubles, which keeps their fractions: a stored half of kFixedOne
// gives 0.5. The translation is no fixed-point number and goes over undivided, in the file's
// units.
inline Transform toTransform(const swf::Matrix& m) {
  constexpr double kFixedOne = swf::Matrix::kFixedOne;
  return {m.scaleX / kFixedOne, m.rotateSkew0 / kFixedOne, m.rotateSkew1 / kFixedOne, m.scaleY / kFixedOne,
          static_cast<double>(m.translateX), static_cast<double>(m.translateY)};
}

inline RectF toRect(const swf::Rect& r) {
  return {static_cast<double>(r.xMin), static_cast<double>(r.yMin), static_cast<double>(r.xMax),
          static_cast<double>(r.yMax)};
}

// A colour stored without alpha becomes opaque.
inline Color toColor(const swf::Rgb& c) { return {c.r, c.g, c.b, 255}; }
inline Color toColor(const swf::Rgba& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace quindra::engine
