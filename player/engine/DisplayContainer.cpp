#include "player/engine/DisplayContainer.h"

namespace quindra::engine {

DisplayContainer::~DisplayContainer() {
  for (auto& [depth, child] : m_children) child->m_parent = nullptr;
}

DisplayObject* DisplayContainer::childAt(std::int32_t depth) const {
  const auto found = m_children.find(depth);
  return found == m_children.end() ? nullptr : found->second.get();
}

DisplayObject* DisplayContainer::childNamed(std::string_view name) const {
  for (const auto& [depth, child] : m_children) {
    if (child->name() == name) return child.get();
  }
  return nullptr;
}

void DisplayContainer::insertChild(std::int32_t depth, const std::shared_ptr<DisplayObject>& child) {
  removeChild(depth);
  child->m_parent = this;
  child->m_depth = depth;
  m_children.emplace(depth, child);
  markChanged();
  child->onPlaced();
}

bool DisplayContainer::removeChild(std::int32_t depth) {
  const auto found = m_children.find(depth);
  if (found == m_children.end()) return false;
  // Whoever still holds the object (a running handler) keeps it alive, detached.
  const std::shared_ptr<DisplayObject> child = std::move(found->second);
  m_children.erase(found);
  markChanged();
  child->markRemoved();
  child->m_parent = nullptr;
  return true;
}

void DisplayContainer::removeAllChildren() {
  while (!m_children.empty()) removeChild(m_children.begin()->first);
}

RectF DisplayContainer::localBounds() const {
  RectF bounds;
  for (const auto& [depth, child] : m_children) bounds = bounds.united(child->matrix().mapRect(child->localBounds()));
  return bounds;
}

void DisplayContainer::draw(DrawSink& sink, const Transform& toStage, const ColorTransform& colors) {
  for (const auto& [depth, child] : m_children) {
    if (!child->isVisible() || child->clipDepth()) continue;
    child->drawInto(sink, toStage * child->matrix(), colors * child->colorTransform());
  }
}

void DisplayContainer::markRemoved() {
  DisplayObject::markRemoved();
  for (auto& [depth, child] : m_children) child->markRemoved();
}

}  // namespace quindra::engine
