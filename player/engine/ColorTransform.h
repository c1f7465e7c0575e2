// A colour transform as the display tree composes it: per channel, multiply then add
// (both on the 0..255 scale), the result clamped.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "player/engine/CanvasNames.h"
#include "player/swf/Movie.h"

namespace quindra::engine {

struct ColorTransform {
  double redMultiply = 1;
  double greenMultiply = 1;
  double blueMultiply = 1;
  double alphaMultiply = 1;
  double redAdd = 0;
  double greenAdd = 0;
  double blueAdd = 0;
  double alphaAdd = 0;

  static ColorTransform fromSwf(const swf::ColorTransform& c) {
    constexpr double kOne = swf::ColorTransform::kMultiplyOne;
    ColorTransform out;
    if (c.hasMultiply) {
      out.redMultiply = c.redMultiply / kOne;
      out.greenMultiply = c.greenMultiply / kOne;
      out.blueMultiply = c.blueMultiply / kOne;
      out.alphaMultiply = c.alphaMultiply / kOne;
    }
    if (c.hasAdd) {
      out.redAdd = c.redAdd;
      out.greenAdd = c.greenAdd;
      out.blueAdd = c.blueAdd;
      out.alphaAdd = c.alphaAdd;
    }
    return out;
  }

  Color apply(Color c) const {
    return {channel(c.r, redMultiply, redAdd), channel(c.g, greenMultiply, greenAdd),
            channel(c.b, blueMultiply, blueAdd), channel(c.a, alphaMultiply, alphaAdd)};
  }

  // (this * inner) applies inner first: a parent's transform times its child's.
  ColorTransform operator*(const ColorTransform& inner) const {
    return {redMultiply * inner.redMultiply,
            greenMultiply * inner.greenMultiply,
            blueMultiply * inner.blueMultiply,
            alphaMultiply * inner.alphaMultiply,
            redMultiply * inner.redAdd + redAdd,
            greenMultiply * inner.greenAdd + greenAdd,
            blueMultiply * inner.blueAdd + blueAdd,
            alphaMultiply * inner.alphaAdd + alphaAdd};
  }
  bool operator==(const ColorTransform&) const = default;

private:
  static std::uint8_t channel(std::uint8_t value, double multiply, double add) {
    constexpr double kMaxChannel = 255;
    const double result = value * multiply + add;
    if (!(result > 0)) return 0;  // also NaN
    return static_cast<std::uint8_t>(std::lround(std::min(result, kMaxChannel)));
  }
};

}  // namespace quindra::engine
