#include "player/engine/HostPropertyTable.h"

#include <algorithm>

#include "player/avm1/Runtime.h"
#include "player/avm1/TextCase.h"

namespace quindra::engine {
namespace {

// Room for the longest built-in property's name folded; a longer one is compared as it is.
constexpr std::size_t kFoldedNameRoom = 32;

}  // namespace

HostPropertyTable::HostPropertyTable(std::span<const HostProperty> properties) : m_properties(properties) {
  for (const HostProperty& property : m_properties) {
    std::string folded(property.name);
    std::ranges::transform(folded, folded.begin(), avm1::toLowerAscii);
    m_firstByName.try_emplace(std::move(folded), &property);
    m_longestName = std::max(m_longestName, property.name.size());
  }
}

const HostProperty* HostPropertyTable::find(const avm1::Runtime& runtime, std::string_view name) const {
  if (name.size() > m_longestName) return nullptr;
  if (name.size() > kFoldedNameRoom) return findComparingEach(runtime, name);
  char room[kFoldedNameRoom];
  std::ranges::transform(name, room, avm1::toLowerAscii);
  const auto found = m_firstByName.find(std::string_view(room, name.size()));
  if (found == m_firstByName.end()) return nullptr;
  if (!runtime.rules().hasCaseSensitiveNames() || found->second->name == name) return found->second;
  // Another property of the same name in other case may match exactly.
  return findComparingEach(runtime, name);
}

const HostProperty* HostPropertyTable::findComparingEach(const avm1::Runtime& runtime, std::string_view name) const {
  const auto named = [&](const HostProperty& property) { return runtime.namesMatch(property.name, name); };
  const auto found = std::ranges::find_if(m_properties, named);
  return found != m_properties.end() ? &*found : nullptr;
}

}  // namespace quindra::engine
