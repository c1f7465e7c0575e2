// The built-in properties of display objects as tables of entries, and the look-up of a
// table by name.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "player/avm1/Value.h"

namespace quindra::avm1 {
class Runtime;
}

namespace quindra::engine {

class DisplayObject;
class ScriptBridge;

// What a built-in property reads and writes through.
struct HostPropertyContext {
  ScriptBridge& bridge;
  DisplayObject& object;
  avm1::Runtime& runtime;
};

// A built-in property of a display object as scripts see it, one entry of a table.
struct HostProperty {
  std::string_view name;
  avm1::Value (*get)(const HostPropertyContext& context);
  // nullptr: read-only (an assignment is taken and ignored).
  void (*set)(const HostPropertyContext& context, const avm1::Value& value);
};

// A table of properties with an index of their names, so that a name none of them has (a
// script's own variable, looked for here on every assignment) costs one probe, not a
// comparison with each.
class HostPropertyTable {
public:
  explicit HostPropertyTable(std::span<const HostProperty> properties);

  // The first property of the name by the runtime's rules (ASCII case ignored before
  // SWF 7), or nullptr.
  const HostProperty* find(const avm1::Runtime& runtime, std::string_view name) const;

private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  const HostProperty* findComparingEach(const avm1::Runtime& runtime, std::string_view name) const;

  std::span<const HostProperty> m_properties;
  // The first property of each name, the name in lower case.
  std::unordered_map<std::string, const HostProperty*, NameHash, std::equal_to<>> m_firstByName;
  std::size_t m_longestName = 0;
};

}  // namespace quindra::engine
