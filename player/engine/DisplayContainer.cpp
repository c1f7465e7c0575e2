#include "player/engine/DisplayContainer.h"

#include <algorithm>

#include "player/avm1/TextCase.h"

namespace quindra::engine {

DisplayContainer::~DisplayContainer() {
  for (auto& [depth, child] : m_children) child->m_parent = nullptr;
}

DisplayObject* DisplayContainer::childAt(std::int32_t depth) const {
  const auto found = m_children.find(depth);
  return found == m_children.end() ? nullptr : found->second.get();
}

std::size_t DisplayContainer::FoldedNameHash::operator()(std::string_view name) const {
  // FNV-1a
  constexpr std::uint64_t kOffset = 14695981039346656037ULL;
  constexpr std::uint64_t kPrime = 1099511628211ULL;
  std::uint64_t hash = kOffset;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(avm1::toLowerAscii(c))) * kPrime;
  return static_cast<std::size_t>(hash);
}

bool DisplayContainer::FoldedNameEqual::operator()(std::string_view a, std::string_view b) const {
  return avm1::equalsIgnoringCase(a, b);
}

DisplayObject* DisplayContainer::childNamed(std::string_view name, bool ignoringCase) const {
  if (name.empty()) return nullptr;
  DisplayObject* lowest = nullptr;
  const auto [first, last] = m_names.equal_range(name);
  for (auto at = first; at != last; ++at) {
    DisplayObject* child = at->second;
    if (!ignoringCase && child->name() != name) continue;
    if (!lowest || child->depth() < lowest->depth()) lowest = child;
  }
  return lowest;
}

void DisplayContainer::indexName(DisplayObject& child) {
  if (!child.name().empty()) m_names.emplace(child.name(), &child);
}

void DisplayContainer::unindexName(const DisplayObject& child) {
  if (child.name().empty()) return;
  const auto [first, last] = m_names.equal_range(child.name());
  const auto found = std::find_if(first, last, [&](const auto& entry) { return entry.second == &child; });
  if (found != last) m_names.erase(found);
}

void DisplayContainer::insertChild(std::int32_t depth, const std::shared_ptr<DisplayObject>& child) {
  removeChild(depth);
  child->m_parent = this;
  child->m_depth = depth;
  child->m_markListed = false;  // drawn whole with the container, whatever marks it carries
  m_children.emplace(depth, child);
  ++context().displayListVersion;
  indexName(*child);
  markChanged();
  child->onPlaced();
}

bool DisplayContainer::removeChild(std::int32_t depth) {
  const auto found = m_children.find(depth);
  if (found == m_children.end()) return false;
  if (!found->second->isRemoved() && found->second->staysForUnload()) {
    const std::int32_t waiting = unloadingDepth(depth);
    auto node = m_children.extract(found);
    removeChild(waiting);  // one that waited there before goes for good
    node.key() = waiting;
    node.mapped()->m_depth = waiting;
    m_children.insert(std::move(node));
    ++context().displayListVersion;
    markChanged();
    m_children.at(waiting)->markRemoved();
    return true;
  }
  // Whoever still holds the object (a running handler) keeps it alive, detached.
  const std::shared_ptr<DisplayObject> child = std::move(found->second);
  m_children.erase(found);
  ++context().displayListVersion;
  unindexName(*child);
  unlistMark(*child);
  markChanged();
  child->markRemoved();
  child->m_parent = nullptr;
  return true;
}

void DisplayContainer::detachChild(const DisplayObject& child) {
  const auto found = m_children.find(child.depth());
  if (found == m_children.end() || found->second.get() != &child || !child.isRemoved()) return;
  const std::shared_ptr<DisplayObject> held = std::move(found->second);
  m_children.erase(found);
  ++context().displayListVersion;
  unindexName(*held);
  unlistMark(*held);
  markChanged();
  held->m_parent = nullptr;
}

bool DisplayContainer::swapChildren(std::int32_t from, std::int32_t to) {
  auto moving = m_children.extract(from);
  if (moving.empty()) return false;
  if (auto other = m_children.extract(to); !other.empty()) {
    other.key() = from;
    other.mapped()->m_depth = from;
    m_children.insert(std::move(other));
  }
  moving.key() = to;
  moving.mapped()->m_depth = to;
  m_children.insert(std::move(moving));
  ++context().displayListVersion;
  markChanged();
  return true;
}

void DisplayContainer::removeAllChildren() {
  while (!m_children.empty()) removeChild(m_children.begin()->first);
}

void DisplayContainer::unlistMark(DisplayObject& child) {
  if (!child.m_markListed) return;
  std::erase(m_markedChildren, &child);
  child.m_markListed = false;
}

std::span<DisplayObject* const> DisplayContainer::takeMarkedChildren() {
  m_takenMarks.clear();
  std::swap(m_takenMarks, m_markedChildren);
  std::ranges::sort(m_takenMarks, {}, &DisplayObject::depth);
  return m_takenMarks;
}

std::span<const DisplayContainer::DrawnChild> DisplayContainer::drawnChildren() const {
  if (m_drawnChildrenKept) return m_drawnChildren;
  m_drawnChildren.clear();
  for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
    const DisplayObject& child = *it->second;
    if (!child.isVisible() || child.clipDepth() || child.isRemoved()) continue;
    m_drawnChildren.push_back(
        {child.drawnPlace().bounds, it->second.get(), child.kind(), child.drawnPlace().holdsButton});
  }
  // United from the lowest depth up, as the children draw.
  m_drawnCover = {};
  for (auto it = m_drawnChildren.rbegin(); it != m_drawnChildren.rend(); ++it) {
    m_drawnCover.bounds = m_drawnCover.bounds.united(it->bounds);
    m_drawnCover.holdsButton = m_drawnCover.holdsButton || it->holdsButton;
  }
  m_drawnChildrenKept = true;
  return m_drawnChildren;
}

DisplayContainer::DrawnCover DisplayContainer::drawnCover() const {
  drawnChildren();
  return m_drawnCover;
}

RectF DisplayContainer::localBounds() const {
  RectF bounds;
  for (const auto& [depth, child] : m_children) {
    if (!child->isRemoved()) bounds = bounds.united(child->matrix().mapRect(child->localBounds()));
  }
  return bounds;
}

void DisplayContainer::draw(DrawSink& sink, const Transform& toStage, const ColorTransform& colors) {
  for (const auto& [depth, child] : m_children) {
    if (!child->isVisible() || child->clipDepth() || child->isRemoved()) continue;
    child->drawInto(sink, toStage * child->matrix(), colors * child->colorTransform());
  }
}

void DisplayContainer::markRemoved() {
  DisplayObject::markRemoved();
  for (auto& [depth, child] : m_children) child->markRemoved();
}

}  // namespace quindra::engine
