#include "table/disc/FactsDisc.h"

#include <map>
#include <numbers>
#include <string>

#include "table/drawing/Geometry.h"

namespace quindra::table {
namespace {

constexpr char32_t kFigureReference = U'1';
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

}  // namespace

double figureHeightOf(const FontFace& font) {
  PointBounds bounds;
  for (const Contour& contour : font.glyph(kFigureReference).contours) {
    bounds.include(boundsOf(contour));
  }
  if (bounds.isEmpty() || bounds.rect().top >= 0) {
    throw LayoutError("the font's \"1\" has no height");
  }
  return -bounds.rect().top;  // y grows downwards, so the top lies at -height
}

FactsDiscLayout layOutFactsDisc(const DiscLettering& lettering, const FontFace& font) {
  std::map<char32_t, GlyphOutline> glyphs;
  double factsAdvance = 0;  // em units, all facts of one ring
  for (const std::string& fact : lettering.facts) {
    for (unsigned char c : fact) {
      auto found = glyphs.find(c);
      if (found == glyphs.end()) {
        found = glyphs.emplace(c, font.glyph(c)).first;
      }
      factsAdvance += found->second.advance;
    }
  }
  const double figureHeight = figureHeightOf(font);

  FactsDiscLayout layout;
  layout.lettering.name = "facts";
  layout.lettering.colour = lettering.colour;
  for (std::size_t r = 0; r < lettering.rings.size(); ++r) {
    const DiscRing& ring = lettering.rings[r];
    const double scale = ring.figureHeight / figureHeight;  // pixels per em unit
    const double circumference = 2 * std::numbers::pi * ring.radius;
    const double gap =
        (circumference - factsAdvance * scale) / static_cast<double>(lettering.facts.size());
    if (gap <= 0) {
      throw LayoutError("the facts are longer than ring " + std::to_string(r + 1) +
                        " of radius " + std::to_string(ring.radius));
    }
    const double baselineRadius = ring.radius - ring.figureHeight / 2;
    double arc = 0;  // pen position along the ring's middle line, pixels
    for (const std::string& fact : lettering.facts) {
      for (unsigned char c : fact) {
        const GlyphOutline& glyph = glyphs.at(c);
        const double halfAdvance = glyph.advance * scale / 2;
        const double angle = lettering.startDegrees * kRadiansPerDegree + (arc + halfAdvance) / ring.radius;
        // In the glyph's frame the character's middle moves to the origin, its baseline
        // to the ring's baseline radius above it; the turn then stands it on the ring.
        const Transform place = Transform::translation(lettering.centre.x, lettering.centre.y) *
                                Transform::rotation(angle) * Transform::translation(-halfAdvance, -baselineRadius) *
                                Transform::scaling(scale, scale);
        for (const Contour& contour : glyph.contours) {
          layout.lettering.contours.push_back(transformed(contour, place));
        }
        layout.characters.push_back({c, static_cast<int>(r), angle});
        arc += glyph.advance * scale;
      }
      arc += gap;
    }
  }
  return layout;
}

}  // namespace quindra::table
