#include "table/disc/FactsDisc.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <numbers>

#include "table/drawing/Geometry.h"

namespace quindra::table {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

class FactsDiscTest : public testing::Test {
protected:
  FontFace m_font{QUINDRA_DISC_FONT};
  DiscLettering m_lettering = loadDiscLettering(QUINDRA_TABLE_DATA_DIR "/disc.lettering");
};

// The contours of each character in layout order, split by the font's own contour counts.
std::vector<std::vector<Contour>> contoursByCharacter(const FactsDiscLayout& layout,
                                                      const FontFace& font) {
  std::vector<std::vector<Contour>> result;
  std::size_t next = 0;
  for (const PlacedCharacter& placed : layout.characters) {
    const std::size_t count = font.glyph(placed.code).contours.size();
    result.emplace_back(layout.lettering.contours.begin() + static_cast<std::ptrdiff_t>(next),
                        layout.lettering.contours.begin() + static_cast<std::ptrdiff_t>(next + count));
    next += count;
  }
  EXPECT_EQ(next, layout.lettering.contours.size());
  return result;
}

TEST_F(FactsDiscTest, EveryRingCarriesTheNineFacts) {
  const FactsDiscLayout layout = layOutFactsDisc(m_lettering, m_font);
  std::string ringText[5];
  for (const PlacedCharacter& placed : layout.characters) {
    ringText[placed.ring] += static_cast<char>(placed.code);
  }
  for (const std::string& text : ringText) {
    EXPECT_EQ(text, "15x0=04x2=87x8=569x8=726x6=368x8=642x2=45x3=153x2=6");
  }
  EXPECT_EQ(layout.lettering.colour, (swf::Rgb{0xFF, 0xE6, 0x00}));
}

TEST_F(FactsDiscTest, FiguresSitOnTheirRingWithTopsToTheRim) {
  const FactsDiscLayout layout = layOutFactsDisc(m_lettering, m_font);
  const auto characters = contoursByCharacter(layout, m_font);
  const Point centre = m_lettering.centre;
  for (std::size_t k = 0; k < characters.size(); ++k) {
    const PlacedCharacter& placed = layout.characters[k];
    if (!std::isdigit(static_cast<int>(placed.code))) {
      continue;  // signs sit lower than figures
    }
    const DiscRing& ring = m_lettering.rings[placed.ring];
    double nearest = 1e9;
    double farthest = 0;
    for (const Contour& contour : characters[k]) {
      for (const Point p : flattened(contour, 8)) {
        const double r = std::hypot(p.x - centre.x, p.y - centre.y);
        nearest = std::min(nearest, r);
        farthest = std::max(farthest, r);
      }
    }
    // The figure spans its height about the middle line; round figures overshoot a little.
    const double tolerance = 0.04 * ring.figureHeight;
    EXPECT_NEAR(nearest, ring.radius - ring.figureHeight / 2, tolerance) << static_cast<char>(placed.code);
    EXPECT_NEAR(farthest, ring.radius + ring.figureHeight / 2, tolerance) << static_cast<char>(placed.code);
  }
}

TEST_F(FactsDiscTest, RingsReadClockwiseFromTheStartAndCloseEvenly) {
  const FactsDiscLayout layout = layOutFactsDisc(m_lettering, m_font);
  const double figureHeight = figureHeightOf(m_font);
  const double start = m_lettering.startDegrees * kDegree;
  for (int ring = 0; ring < static_cast<int>(m_lettering.rings.size()); ++ring) {
    const DiscRing& geometry = m_lettering.rings[ring];
    const double scale = geometry.figureHeight / figureHeight;
    // Angles where each character begins and ends, in reading order.
    std::vector<double> begins;
    std::vector<double> ends;
    for (const PlacedCharacter& placed : layout.characters) {
      if (placed.ring == ring) {
        const double half = m_font.glyph(placed.code).advance * scale / 2 / geometry.radius;
        begins.push_back(placed.middleAngle - half);
        ends.push_back(placed.middleAngle + half);
      }
    }
    ASSERT_FALSE(begins.empty());
    EXPECT_NEAR(begins.front(), start, 1e-9);
    for (std::size_t k = 1; k < begins.size(); ++k) {
      EXPECT_GE(begins[k], ends[k - 1] - 1e-9);  // clockwise, no overlap
    }
    // The gap after each fact, the last one reaching round to the start again.
    std::vector<double> gaps;
    std::size_t index = 0;
    for (const std::string& fact : m_lettering.facts) {
      index += fact.size();
      const double next = index < begins.size() ? begins[index] : start + 2 * std::numbers::pi;
      gaps.push_back(next - ends[index - 1]);
    }
    for (const double gap : gaps) {
      EXPECT_NEAR(gap, gaps.front(), 1e-9) << "ring " << ring;
      EXPECT_GT(gap, 0);
    }
  }
}

TEST_F(FactsDiscTest, NoTwoCharactersOverlap) {
  // All the lettering is one fill of one shape, and overlapping outlines of one fill would
  // cancel out where they cross.
  const FactsDiscLayout layout = layOutFactsDisc(m_lettering, m_font);
  const auto characters = contoursByCharacter(layout, m_font);
  const auto inside = [](const std::vector<Contour>& contours, Point p) {
    int count = 0;
    for (const Contour& contour : contours) count += encloses(contour, p) ? 1 : 0;
    return count % 2 == 1;
  };
  for (std::size_t k = 0; k + 1 < characters.size(); ++k) {
    if (layout.characters[k].ring != layout.characters[k + 1].ring) continue;
    for (const auto& [a, b] : {std::pair{k, k + 1}, std::pair{k + 1, k}}) {
      for (const Contour& contour : characters[a]) {
        for (const Point p : flattened(contour, 8)) {
          EXPECT_FALSE(inside(characters[b], p)) << "characters " << a << " and " << b;
        }
      }
    }
  }
}

TEST_F(FactsDiscTest, RefusesFactsLongerThanTheRing) {
  DiscLettering crowded = m_lettering;
  crowded.rings = {{20, 15}};
  EXPECT_THROW(layOutFactsDisc(crowded, m_font), LayoutError);
}

}  // namespace
}  // namespace quindra::table
