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

RectF DrawSink::boundsFrom(std::size_t first) const {
  RectF area;
  for (std::size_t i = first - m_itemBase; i < m_list.items.size(); ++i) area = area.united(m_list.items[i].bounds);
  return area;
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

void DisplayObject::setName(std::string name) {
  if (m_parent) m_parent->unindexName(*this);
  m_name = std::move(name);
  if (m_parent) m_parent->indexName(*this);
}

void DisplayObject::setMatrix(const Transform& matrix) {
  if (matrix == m_matrix) return;
  if (matrix.a != m_matrix.a || matrix.b != m_matrix.b || matrix.c != m_matrix.c || matrix.d != m_matrix.d) {
    m_linearParts.reset();
  }
  m_matrix = matrix;
  markChanged();
}

void DisplayObject::setColorTransform(const ColorTransform& transform) {
  if (transform == m_colorTransform) return;
  m_colorTransform = transform;
  markChanged();
}

// Shown or not, drawn or not: the container's items change, not only the object's.
void DisplayObject::setVisible(bool visible) {
  if (visible == m_visible) return;
  m_visible = visible;
  markChanged();
  if (m_parent) m_parent->markChanged();
}

void DisplayObject::setClipDepth(std::optional<std::uint16_t> clipDepth) {
  if (clipDepth == m_clipDepth) return;
  m_clipDepth = clipDepth;
  markChanged();
  if (m_parent) m_parent->markChanged();
}

void DisplayObject::markChanged() {
  m_changed = true;
  listMarkInParent();
  // Marks already there stop the walk up: the containers above them carry theirs.
  for (DisplayObject* up = m_parent; up && !up->m_changeInside; up = up->m_parent) {
    up->m_changeInside = true;
    up->listMarkInParent();
  }
}

void DisplayObject::listMarkInParent() {
  if (!m_parent || m_markListed) return;
  m_parent->m_markedChildren.push_back(this);
  m_markListed = true;
}

void DisplayObject::tellParentOfNewBounds(const DrawnPlace& before) {
  if (m_parent && (m_drawn.bounds != before.bounds || m_drawn.holdsButton != before.holdsButton)) {
    m_parent->forgetDrawnChildren();
  }
}

void DisplayObject::drawInto(DrawSink& sink, const Transform& toStage, const ColorTransform& colors) {
  const DrawnPlace before = m_drawn;
  const bool isContainer = m_kind == DisplayKind::Button || m_kind == DisplayKind::MovieClip;
  // Drawn whole, the children need no list of their marks; a mark made while they draw stays.
  if (isContainer) static_cast<DisplayContainer&>(*this).m_markedChildren.clear();
  m_drawn.firstItem = sink.nextItem();
  m_drawn.firstText = sink.nextText();
  draw(sink, toStage, colors);
  m_drawn.itemCount = sink.nextItem() - m_drawn.firstItem;
  m_drawn.textCount = sink.nextText() - m_drawn.firstText;
  m_drawn.bounds = sink.boundsFrom(m_drawn.firstItem).united(hitAreaBeyondDrawing(toStage));
  m_drawn.holdsButton = m_kind == DisplayKind::Button;
  if (isContainer) {
    auto& container = static_cast<DisplayContainer&>(*this);
    for (const auto& [depth, child] : container.children()) {
      if (child->isVisible() && !child->clipDepth()) m_drawn.holdsButton = m_drawn.holdsButton || child->m_drawn.holdsButton;
    }
    // Drawn whole, its children may have come, gone or changed their order.
    container.forgetDrawnChildren();
  }
  tellParentOfNewBounds(before);
  m_changed = false;
  m_changeInside = false;
  m_markListed = false;
}

void DisplayObject::noteRedrawnInside(const RectF& bounds, bool holdsButton) {
  const DrawnPlace before = m_drawn;
  m_drawn.bounds = bounds;
  m_drawn.holdsButton = m_kind == DisplayKind::Button || holdsButton;
  tellParentOfNewBounds(before);
  m_changeInside = false;
  m_markListed = false;
}

Transform DisplayObject::toStage() const {
  static constexpr Transform kTwipsToPixels{1 / kTwipsPerPixel, 0, 0, 1 / kTwipsPerPixel, 0, 0};
  return (m_parent ? m_parent->toStage() : kTwipsToPixels) * m_matrix;
}

}  // namespace quindra::engine
