// Instances of the characters that only draw: shapes and static text.
#pragma once

#include "player/engine/Characters.h"
#include "player/engine/DisplayObject.h"

namespace quindra::engine {

class ShapeInstance final : public DisplayObject {
public:
  ShapeInstance(StageContext& context, std::uint16_t characterId, int nesting, const ShapeCharacter& shape)
      : DisplayObject(context, DisplayKind::Shape, characterId, nesting), m_shape(shape) {}

  RectF localBounds() const override { return m_shape.bounds; }
  void draw(DrawSink& sink, const Transform& toStage, const ColorTransform& colors) override;

private:
  const ShapeCharacter& m_shape;
};

class StaticTextInstance final : public DisplayObject {
public:
  StaticTextInstance(StageContext& context, std::uint16_t characterId, int nesting, const StaticTextCharacter& text)
      : DisplayObject(context, DisplayKind::StaticText, characterId, nesting), m_text(text) {}

  void draw(DrawSink& sink, const Transform& toStage, const ColorTransform& colors) override;
  RectF localBounds() const override { return m_text.bounds; }
  // Static text is hit anywhere in its bounds, between its glyphs too.
  RectF hitAreaBeyondDrawing(const Transform& toStage) const override { return toStage.mapRect(m_text.bounds); }

private:
  const StaticTextCharacter& m_text;
};

}  // namespace quindra::engine
