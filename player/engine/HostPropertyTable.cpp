#include "player/engine/HostPropertyTable.h"

#include "player/avm1/Runtime.h"

namespace quindra::engine {

HostPropertyTable::HostPropertyTable(std::span<const HostProperty> properties) {
  for (const HostProperty& property : properties) {
    if (property.name.size() >= m_byLength.size()) m_byLength.resize(property.name.size() + 1);
    m_byLength[property.name.size()].push_back(&property);
  }
}

const HostProperty* HostPropertyTable::find(const avm1::Runtime& runtime, std::string_view name) const {
  if (name.size() >= m_byLength.size()) return nullptr;
  for (const HostProperty* property : m_byLength[name.size()]) {
    if (runtime.namesMatch(property->name, name)) return property;
  }
  return nullptr;
}

}  // namespace quindra::engine
