/*
 * Keeps a layout's proportions when the area around it changes size: bounds, font points and item
 * heights become single-precision fractions of one area, which are later multiplied by another.
 * Bounds round to the nearest integer, while font points and item heights truncate. No state is
 * held here, so the caller keeps the fractions between the two steps.
 */
#include "ui/PanelScaling.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quindra::ui::scaling {

namespace {

constexpr long double kLowestInt = std::numeric_limits<int>::min();
constexpr long double kHighestInt = std::numeric_limits<int>::max();
constexpr int kSmallestPoints = 1;

// Rounded once, from extended precision: what a single-precision variable keeps of it.
float ratio(int part, int whole) { return static_cast<float>(static_cast<long double>(part) / whole); }

long double times(int whole, float fraction) { return static_cast<long double>(whole) * fraction; }

int truncated(long double value) {
  // NaN would pass through the clamp, and its conversion to int is undefined.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), kLowestInt, kHighestInt));
}

}  // namespace

// Explicit rather than through the floating-point environment, which a library may change.
int roundHalfEven(long double value) {
  if (std::isnan(value)) return 0;
  if (value <= kLowestInt) return std::numeric_limits<int>::min();
  if (value >= kHighestInt) return std::numeric_limits<int>::max();
  const long double below = std::floor(value);
  const long double rest = value - below;
  // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5, with a floor of -3, gives
  // -2.
  const bool up = rest > 0.5L || (rest == 0.5L && std::fmod(below, 2.0L) != 0);
  return static_cast<int>(up ? below + 1 : below);
}

std::optional<BoundsFractions> boundsFractions(const Bounds& bounds, const Size& parentClient) {
  if (parentClient.width <= 0 || parentClient.height <= 0) return std::nullopt;
  return BoundsFractions{ratio(bounds.left, parentClient.width), ratio(bounds.top, parentClient.height),
                         ratio(bounds.width, parentClient.width), ratio(bounds.height, parentClient.height)};
}

// Position and size round separately, so the right edge can land a pixel away from its own rounded
// place.
Bounds scaledBounds(const BoundsFractions& fractions, const Size& parentClient) {
  return Bounds{roundHalfEven(times(parentClient.width, fractions.left)),
                roundHalfEven(times(parentClient.height, fractions.top)),
                roundHalfEven(times(parentClient.width, fractions.width)),
                roundHalfEven(times(parentClient.height, fractions.height))};
}

std::optional<FontFractions> fontFractions(int points, const Size& client) {
  if (points <= 0 || client.width <= 0 || client.height <= 0) return std::nullopt;
  return FontFractions{ratio(points, client.width), ratio(points, client.height)};
}

int scaledPoints(const FontFractions& fractions, const Size& client) {
  // Narrowing to float before truncating matters: 7 points at width 10 come back as 6.9999999,
  // which narrows to 7 but would truncate to 6. The tighter dimension then decides.
  const float byWidth = static_cast<float>(times(client.width, fractions.perWidth));
  const float byHeight = static_cast<float>(times(client.height, fractions.perHeight));
  return std::max(kSmallestPoints, truncated(std::min(byWidth, byHeight)));
}

std::optional<float> itemHeightFraction(int itemHeight, int clientHeight) {
  if (clientHeight <= 0) return std::nullopt;
  return ratio(itemHeight, clientHeight);
}

// No minimum applies here: a height of 0 gives 0.
int scaledItemHeight(float fraction, int clientHeight) { return truncated(times(clientHeight, fraction)); }

}  // namespace quindra::ui::scaling
