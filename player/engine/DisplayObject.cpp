#include "player/engine/DisplayObject.h"

#include <algorithm>

#include "player/engine/DisplayContainer.h"
#include "player/engine/MovieClip.h"

namespace quindra::engine {

void DrawSink::fill(std::uint64_t owner, std::uint32_t part, const Path& path, Color color,
                    const Transform& toStage, const Path* outline) {
  if (path.commands.empty()) return;  // a space glyph
  m_list.items.push_back({owner, part, FillDraw{&path, color, toStage, outline}, toStage.mapRect(path.bounds)});
}

void DrawSink::text(std::uint64_t owner, std::uint32_t part, TextRun run, const Transform& toStage,
                    const RectF& localBounds) {
  const RectF bounds = toStage.mapRect(localBounds);
  m_list.items.push_back({owner, part, TextDraw{std::move(run), toStage}, bounds});
}

void DrawSink::words(std::uint64_t owner, std::uint32_t part, std::string_view text, const Transform& toStage,
                     const RectF& localBounds) {
  const bool blank = std::all_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
  });
  if (blank) return;
  m_list.texts.push_back({owner, part, std::string(text), toStage.mapRect(localBounds)});
}

DisplayObject::DisplayObject(StageContext& context, DisplayKind kind, std::uint16_t characterId, int nesting)
    : m_context(context),
      m_kind(kind),
      m_serial(context.nextSerial++),
      m_characterId(characterId),
      m_nesting(nesting),
      m_bornTick(context.tick) {
  ++m_context.objectCount;
}

DisplayObject::~DisplayObject() { --m_context.objectCount; }

MovieClip* DisplayObject::parentClip() const {
  for (DisplayContainer* up = m_parent; up; up = up->parent()) {
    if (up->kind() == DisplayKind::MovieClip) return static_cast<MovieClip*>(up);
  }
  return nullptr;
}

Transform DisplayObject::toStage() const {
  static constexpr Transform kTwipsToPixels{1 / kTwipsPerPixel, 0, 0, 1 / kTwipsPerPixel, 0, 0};
  return (m_parent ? m_parent->toStage() : kTwipsToPixels) * m_matrix;
}

}  // namespace quindra::engine
