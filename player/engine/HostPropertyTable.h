// The built-in properties of display objects as tables of entries, and the look-up of a
// table by name.
#pragma once

#include <span>
#include <string_view>
#include <vector>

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

// A table of properties kept by the length of their names, so that a name is compared only
// with those as long (no others can match, whatever the case rules), and a name none of them
// has (a script's own variable, looked for here on every assignment) with few or none.
class HostPropertyTable {
public:
  explicit HostPropertyTable(std::span<const HostProperty> properties);

  // The first property of the name by the runtime's rules (ASCII case ignored before
  // SWF 7), or nullptr.
  const HostProperty* find(const avm1::Runtime& runtime, std::string_view name) const;

private:
  std::vector<std::vector<const HostProperty*>> m_byLength;  // in the table's order
};

}  // namespace quindra::engine
