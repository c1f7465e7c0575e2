/*
 * Sends the pieces of a shape or a static text to the sink under the instance's serial and a part
 * number. Numbers start at 0 on each draw, so a piece keeps its number from one draw to the next.
 */
#include "player/engine/StaticGraphics.h"

namespace quindra::engine {

void ShapeInstance::draw(DrawSink& sink, const Transform& toStage, const ColorTransform& colors) {
  std::uint32_t part = 0;
  for (const FillPath& fill : m_shape.fills) {
    // An outline without commands is passed on as null.
    const Path& outline = m_shape.outlines.at(fill.layer);
    sink.fill(serial(), part++, fill.path, colors.apply(fill.color), toStage,
              outline.commands.empty() ? nullptr : &outline);
  }
}

void StaticTextInstance::draw(DrawSink& sink, const Transform& toStage, const ColorTransform& colors) {
  std::uint32_t part = 0;
  for (const StaticTextCharacter::Glyph& glyph : m_text.glyphs) {
    sink.fill(serial(), part++, *glyph.outline, colors.apply(glyph.color), toStage * glyph.placement);
  }
  std::uint32_t line = 0;
  // Lines have a count of their own, apart from that of the glyphs.
  for (const StaticTextCharacter::Line& words : m_text.lines) sink.words(serial(), line++, words.text, toStage, words.bounds);
}

}  // namespace quindra::engine
