#include "player/avm1/PropertyMap.h"

#include <algorithm>
#include <utility>

#include "player/avm1/TextCase.h"

namespace quindra::avm1 {
namespace {

// FNV-1a over the lowered characters: names that differ only in case hash alike.
constexpr std::size_t kFnvOffset = 14695981039346656037ull;
constexpr std::size_t kFnvPrime = 1099511628211ull;

}  // namespace

std::size_t PropertyMap::NameHash::operator()(std::string_view name) const {
  if (!foldCase) return std::hash<std::string_view>{}(name);
  std::size_t hash = kFnvOffset;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(toLowerAscii(c))) * kFnvPrime;
  return hash;
}

bool PropertyMap::NameEqual::operator()(std::string_view a, std::string_view b) const {
  return foldCase ? equalsIgnoringCase(a, b) : a == b;
}

void PropertyMap::setCaseSensitive(bool sensitive) {
  if (m_foldCase != sensitive) return;
  m_foldCase = !sensitive;
  noteNamesAdded();
  noteWritten();
  std::vector<std::pair<std::string, Slot>> ordered(std::make_move_iterator(m_slots.begin()),
                                                    std::make_move_iterator(m_slots.end()));
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
  decltype(m_slots) rebuilt(ordered.size(), NameHash{m_foldCase}, NameEqual{m_foldCase});
  for (auto& [name, slot] : ordered) rebuilt.try_emplace(std::move(name), std::move(slot));
  m_slots = std::move(rebuilt);
  m_accessorCount = static_cast<std::size_t>(
      std::count_if(m_slots.begin(), m_slots.end(), [](const auto& entry) { return entry.second.accessor != nullptr; }));
}

const PropertyMap::Slot* PropertyMap::find(std::string_view name) const {
  const auto it = m_slots.find(name);
  return it == m_slots.end() ? nullptr : &it->second;
}

PropertyMap::Slot* PropertyMap::find(std::string_view name) {
  const auto it = m_slots.find(name);
  return it == m_slots.end() ? nullptr : &it->second;
}

bool PropertyMap::set(std::string_view name, Value value) {
  if (Slot* slot = find(name)) {
    if (slot->flags & kReadOnly) return false;
    slot->value = std::move(value);
    noteWritten();
    return true;
  }
  m_slots.emplace(std::string(name), Slot{std::move(value), kNoFlags, m_nextOrder++, nullptr});
  noteNamesAdded();
  noteWritten();
  return true;
}

void PropertyMap::define(std::string_view name, Value value, std::uint8_t flags) {
  noteWritten();
  if (Slot* slot = find(name)) {
    if (slot->accessor) --m_accessorCount;
    slot->accessor.reset();
    slot->value = std::move(value);
    slot->flags = flags;
    return;
  }
  m_slots.emplace(std::string(name), Slot{std::move(value), flags, m_nextOrder++, nullptr});
  noteNamesAdded();
}

void PropertyMap::defineAccessor(std::string_view name, Accessor accessor) {
  auto shared = std::make_shared<const Accessor>(std::move(accessor));
  noteWritten();
  if (Slot* slot = find(name)) {
    if (!slot->accessor) ++m_accessorCount;
    slot->accessor = std::move(shared);
    slot->value = Value::undefined();
    return;
  }
  ++m_accessorCount;
  m_slots.emplace(std::string(name), Slot{Value::undefined(), kNoFlags, m_nextOrder++, std::move(shared)});
  noteNamesAdded();
}

bool PropertyMap::erase(std::string_view name) {
  const auto it = m_slots.find(name);
  if (it == m_slots.end() || (it->second.flags & kDontDelete)) return false;
  if (it->second.accessor) --m_accessorCount;
  m_slots.erase(it);
  noteWritten();
  return true;
}

std::vector<std::string> PropertyMap::allNames() const {
  std::vector<std::pair<std::uint64_t, const std::string*>> ordered;
  for (const auto& [name, slot] : m_slots) ordered.emplace_back(slot.order, &name);
  std::sort(ordered.begin(), ordered.end());
  std::vector<std::string> names;
  names.reserve(ordered.size());
  for (const auto& entry : ordered) names.push_back(*entry.second);
  return names;
}

std::vector<std::string> PropertyMap::enumerableNames() const {
  std::vector<std::pair<std::uint64_t, const std::string*>> ordered;
  for (const auto& [name, slot] : m_slots) {
    if (!(slot.flags & kDontEnum)) ordered.emplace_back(slot.order, &name);
  }
  std::sort(ordered.begin(), ordered.end());
  std::vector<std::string> names;
  names.reserve(ordered.size());
  for (const auto& entry : ordered) names.push_back(*entry.second);
  return names;
}

}  // namespace quindra::avm1
