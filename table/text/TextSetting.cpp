#include "table/text/TextSetting.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "table/drawing/Geometry.h"
#include "table/shape/ShapeEncoder.h"

namespace quindra::table {
namespace {

std::int32_t twips(double pixels) { return static_cast<std::int32_t>(std::lround(pixels * kTwipsPerPixel)); }

std::uint32_t glyphIndex(const swf::DefineFont2& font, char32_t code) {
  for (std::size_t k = 0; k < font.glyphs.size(); ++k) {
    if (font.glyphs[k].code == code) {
      return static_cast<std::uint32_t>(k);
    }
  }
  throw FontError("the embedded font " + font.name + " has no glyph for '" +
                  std::string(1, static_cast<char>(code)) + "'");
}

}  // namespace

swf::DefineFont2 embedFont(const std::vector<StaticText>& texts, const FontFace& face,
                           const EmbeddedFontStyle& style, std::uint16_t fontId) {
  std::set<char32_t> codes;
  for (const StaticText& text : texts) {
    for (const TextLine& line : text.lines) {
      for (const unsigned char c : line.text) {
        codes.insert(c);
      }
    }
  }
  swf::DefineFont2 font;
  font.fontId = fontId;
  font.wideCodes = true;
  font.bold = style.bold;
  font.languageCode = style.languageCode;
  font.name = style.name;
  for (const char32_t code : codes) {  // a set keeps them in ascending order
    font.glyphs.push_back({encodeGlyph(face.glyph(code).contours), static_cast<std::uint16_t>(code)});
  }
  return font;
}

swf::DefineText setText(const StaticText& text, const FontFace& face, const swf::DefineFont2& font,
                        std::uint16_t characterId) {
  const std::int32_t heightTwips = twips(text.height);
  const double twipsPerEmUnit = heightTwips / kSwfEmUnits;
  swf::DefineText tag;
  tag.characterId = characterId;
  PointBounds ink;
  for (const TextLine& line : text.lines) {
    std::vector<swf::GlyphEntry> glyphs;
    std::vector<GlyphOutline> outlines;
    std::int32_t width = 0;
    for (const unsigned char c : line.text) {
      outlines.push_back(face.glyph(c));
      const auto advance = static_cast<std::int32_t>(std::lround(outlines.back().advance * twipsPerEmUnit));
      glyphs.push_back({glyphIndex(font, c), advance});
      width += advance;
    }
    const std::int32_t start = twips((line.left + line.right) / 2) - width / 2;
    const std::int32_t baseline = twips(line.baseline);

    std::int32_t pen = start;
    for (std::size_t k = 0; k < outlines.size(); ++k) {
      const Transform place = Transform::translation(pen, baseline) * Transform::scaling(twipsPerEmUnit, twipsPerEmUnit);
      for (const Contour& contour : outlines[k].contours) {
        ink.include(boundsOf(transformed(contour, place)));
      }
      pen += glyphs[k].advance;
    }

    swf::TextRecord record;
    if (tag.records.empty()) {
      record.font = swf::TextRecord::Font{font.fontId, static_cast<std::uint16_t>(heightTwips)};
      record.color = swf::Rgb{text.colour.r, text.colour.g, text.colour.b};
    }
    record.xOffset = static_cast<std::int16_t>(start);
    record.yOffset = static_cast<std::int16_t>(baseline);
    record.glyphs = std::move(glyphs);
    tag.records.push_back(std::move(record));
  }
  if (!ink.isEmpty()) {
    tag.bounds = {static_cast<std::int32_t>(std::floor(ink.rect().left)), static_cast<std::int32_t>(std::ceil(ink.rect().right)),
                  static_cast<std::int32_t>(std::floor(ink.rect().top)), static_cast<std::int32_t>(std::ceil(ink.rect().bottom))};
  }
  return tag;
}

}  // namespace quindra::table
