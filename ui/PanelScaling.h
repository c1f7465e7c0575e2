// The arithmetic by which the command panel keeps its contents in proportion to its size,
// apart from any widget. A control's place and size are kept as fractions of its parent's
// client size, its font as sizes in points per pixel of its own client size, and a list's
// item height as a fraction of its client height: single-precision fractions taken once,
// so that every rescale starts from the same numbers and nothing drifts however often the
// panel is resized.
#pragma once

#include <optional>

namespace quindra::ui::scaling {

struct Size {
  int width = 0;
  int height = 0;
};

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

struct BoundsFractions {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
};

// A font's size in points per pixel of the control's client width and height.
struct FontFractions {
  float perWidth = 0;
  float perHeight = 0;
};

// The nearest whole number, halves to the even neighbour; beyond the range of int, its end.
int roundHalfEven(long double value);

// Against a parent without width or height there is nothing to keep: the control is left
// where it is.
std::optional<BoundsFractions> boundsFractions(const Bounds& bounds, const Size& parentClient);
// Each fraction times the parent's client size, in extended precision, rounded half to even.
Bounds scaledBounds(const BoundsFractions& fractions, const Size& parentClient);

// Nothing to keep for a control without client width or height.
std::optional<FontFractions> fontFractions(int points, const Size& client);
// The smaller of the two products, each rounded to single precision first, truncated; never
// less than 1 point.
int scaledPoints(const FontFractions& fractions, const Size& client);

std::optional<float> itemHeightFraction(int itemHeight, int clientHeight);
// Truncated.
int scaledItemHeight(float fraction, int clientHeight);

}  // namespace quindra::ui::scaling
