/*
 * Pins down the arithmetic that keeps controls in proportion to their parent. Bounds, font sizes
 * and list item heights are first turned into fractions of a designed size, and those fractions
 * are later multiplied by the size of the moment. They are kept in single precision, and several
 * expected values depend on that. Rounding differs by quantity: bounds go to the nearest whole
 * number with halves to the even side, while font points and item heights are cut down. A designed
 * size of zero yields no fractions, whereas scaling to a zero size is a normal case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/DesignFonts.h"
#include "ui/PanelScaling.h"

namespace quindra::ui::scaling {
namespace {

struct RoundCase {
  long double value;
  int rounded;
};

TEST(PanelScaling, RoundsHalvesToTheEvenNeighbourAndClampsToInt) {
  // Near misses stand beside the halves to show that only an exact half goes to the even side.
  // Values beyond int must stop at its limits and NaN must give 0, since a plain conversion of
  // either is undefined in C++.
  const RoundCase cases[] = {
      {0.5L, 0},          {1.5L, 2},         {2.5L, 2},        {3.5L, 4},           {-0.5L, 0},
      {-1.5L, -2},        {-2.5L, -2},       {2.4999999L, 2},  {2.5000001L, 3},     {81.4968815L, 81},
      {394.5L, 394},      {395.5L, 396},     {7.0L, 7},        {1e30L, std::numeric_limits<int>::max()},
      {-1e30L, std::numeric_limits<int>::min()},
      {std::numeric_limits<long double>::quiet_NaN(), 0},
  };
  for (const RoundCase& c : cases) {
    EXPECT_EQ(roundHalfEven(c.value), c.rounded) << static_cast<double>(c.value);
  }
}

struct BoundsCase {
  const char* what;
  Bounds bounds;
  Size from;
  Size to;
  Bounds expected;
};

TEST(PanelScaling, BoundsFollowTheParentThroughSingleFractions) {
  // Bounds read left, top, width, height. In the second row 224/481 x 400 = 186.28 gives 186 and
  // 41/481 x 400 = 34.1 gives 34; left and width stay, as the parent's width does not change.
  const BoundsCase cases[] = {
      {"the design size gives the design back", {7, 224, 258, 41}, {272, 481}, {272, 481}, {7, 224, 258, 41}},
      {"Verifica at 400", {7, 224, 258, 41}, {272, 481}, {272, 400}, {7, 186, 258, 34}},
      {"Livello at 700: 81.497 and 43.66", {120, 56, 145, 30}, {272, 481}, {272, 700}, {120, 81, 145, 44}},
      {"Sbagliate at 700: 570.48", {7, 392, 257, 81}, {272, 481}, {272, 700}, {7, 570, 257, 118}},
      {"exact halves go to the even neighbour", {1, 1, 3, 3}, {4, 4}, {2, 6}, {0, 2, 2, 4}},
      // 1/6 is kept a little above, so 15 x it passes 2.5; 3/38 a little below, so 19 x it
      // falls short of 1.5. Exact or double fractions would round these the other way.
      {"a single fraction above the half", {0, 1, 0, 0}, {6, 6}, {6, 15}, {0, 3, 0, 0}},
      {"a single fraction below the half", {3, 0, 0, 0}, {38, 6}, {19, 6}, {1, 0, 0, 0}},
      {"a parent of no height", {8, 304, 257, 81}, {272, 481}, {272, 0}, {8, 0, 257, 0}},
      {"controls outside the parent stay outside", {443, 146, 145, 29}, {272, 481}, {272, 240}, {443, 73, 145, 14}},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto fractions = boundsFractions(c.bounds, c.from);
    ASSERT_TRUE(fractions.has_value());
    EXPECT_EQ(scaledBounds(*fractions, c.to), c.expected);
  }
}

TEST(PanelScaling, FractionsAreSinglePrecision) {
  const auto fractions = boundsFractions({56, 56, 145, 30}, {481, 481});
  ASSERT_TRUE(fractions.has_value());
  EXPECT_EQ(fractions->top, static_cast<float>(56.0L / 481));
  // 56/481 has no exact binary form, so a fraction held as a double would differ from the single
  // one.
  EXPECT_NE(static_cast<double>(fractions->top), 56.0 / 481);
}

TEST(PanelScaling, AParentWithoutWidthOrHeightKeepsNoBounds) {
  EXPECT_FALSE(boundsFractions({1, 2, 3, 4}, {0, 481}).has_value());
  EXPECT_FALSE(boundsFractions({1, 2, 3, 4}, {272, 0}).has_value());
  EXPECT_FALSE(boundsFractions({1, 2, 3, 4}, {0, 0}).has_value());
}

struct FontCase {
  const char* what;
  int points;
  Size designed;
  Size now;
  int expected;
};

TEST(PanelScaling, FontTakesTheSmallerOfTheTwoScaledSizesTruncated) {
  // Verifica at 400: the width allows 14 x 258/258 = 14, the height 14 x 34/41 = 11.6, cut to 11,
  // and the smaller wins.
  const FontCase cases[] = {
      {"Verifica at 400", 14, {258, 41}, {258, 34}, 11},
      {"Verifica at 240", 14, {258, 41}, {258, 20}, 6},
      {"Per at 400", 20, {16, 31}, {16, 26}, 16},
      {"Azzera at 400", 12, {73, 25}, {73, 21}, 10},
      {"Esatte at 240", 14, {257, 81}, {257, 40}, 6},
      {"taller than designed: the width's size, unchanged", 20, {49, 39}, {49, 57}, 20},
      {"wider and taller: the height's size, the smaller", 14, {100, 40}, {300, 80}, 28},
      // 145 x float(14/145) is a little under 14 in extended precision, exactly 14 once
      // rounded to single precision: truncating the product unrounded would give 13.
      {"Esci unchanged", 14, {145, 33}, {145, 33}, 14},
      {"Per unchanged", 20, {16, 31}, {16, 31}, 20},
      {"Numero1 unchanged", 20, {49, 39}, {49, 39}, 20},
      {"what truncates to 0 becomes 1", 14, {258, 41}, {258, 2}, 1},
      {"a control of no height gets 1", 20, {49, 39}, {49, 0}, 1},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto fractions = fontFractions(c.points, c.designed);
    ASSERT_TRUE(fractions.has_value());
    EXPECT_EQ(scaledPoints(*fractions, c.now), c.expected);
  }
}

TEST(PanelScaling, AFontOfAControlWithoutClientAreaIsLeftAlone) {
  EXPECT_FALSE(fontFractions(14, {0, 41}).has_value());
  EXPECT_FALSE(fontFractions(14, {258, 0}).has_value());
  EXPECT_FALSE(fontFractions(0, {258, 41}).has_value());
}

TEST(PanelScaling, ItemHeightIsTruncated) {
  const auto livello = itemHeightFraction(22, 30);
  ASSERT_TRUE(livello.has_value());
  EXPECT_EQ(scaledItemHeight(*livello, 30), 22);
  EXPECT_EQ(scaledItemHeight(*livello, 44), 32);  // 32.27
  EXPECT_EQ(scaledItemHeight(*livello, 15), 11);
  // Unlike font points, item heights have no lower limit of 1.
  EXPECT_EQ(scaledItemHeight(*livello, 0), 0);
  const auto sceltaLingua = itemHeightFraction(21, 29);
  ASSERT_TRUE(sceltaLingua.has_value());
  // Single precision keeps 21/29 a little low: 29 times it falls just short of 21.
  EXPECT_EQ(scaledItemHeight(*sceltaLingua, 29), 20);
  EXPECT_FALSE(itemHeightFraction(22, 0).has_value());
}

struct ConversionCase {
  int pixelHeight;
  int points;
};

TEST(PanelScaling, PointsAndPixelHeightsAt96PixelsPerInch) {
  // With 72 points to the inch, 27 px is 20.25 pt and goes to 20, and 20 pt is 26.67 px and goes
  // back to 27. The round trip holds for these four heights, not in general: 2 px gives 2 pt,
  // which is 2.67 px.
  const ConversionCase design[] = {{27, 20}, {19, 14}, {16, 12}, {11, 8}};
  for (const ConversionCase& c : design) {
    EXPECT_EQ(designPoints(c.pixelHeight), c.points) << c.pixelHeight;
    EXPECT_EQ(designPixelHeight(c.points), c.pixelHeight) << c.points;
  }
  // Halves away from zero: 2 px is 1.5 pt, 6 px 4.5 pt.
  EXPECT_EQ(designPoints(2), 2);
  EXPECT_EQ(designPoints(6), 5);
  EXPECT_EQ(designPixelHeight(1), 1);
  EXPECT_EQ(designPixelHeight(6), 8);
  EXPECT_EQ(designPixelHeight(11), 15);
}

}  // namespace
}  // namespace quindra::ui::scaling
