#include "player/engine/ControlScriptObjects.h"

#include <array>

#include "player/avm1/Conversions.h"
#include "player/avm1/Runtime.h"
#include "player/engine/Button.h"
#include "player/engine/FieldProperties.h"
#include "player/engine/TextField.h"

namespace quindra::engine {

namespace {

using avm1::Value;
using Context = HostPropertyContext;

Button& buttonOf(const Context& c) { return static_cast<Button&>(c.object); }

const std::array kButtonProperties = {
    HostProperty{"enabled", [](const Context& c) { return Value::boolean(buttonOf(c).isEnabled()); },
                 [](const Context& c, const Value& v) { buttonOf(c).setEnabled(avm1::toBoolean(c.runtime, v)); }},
};

const HostPropertyTable& buttonProperties() {
  static const HostPropertyTable table(kButtonProperties);
  return table;
}

}  // namespace

ButtonScriptObject::ButtonScriptObject(ScriptBridge& bridge, Button& button, avm1::Object* prototype)
    : DisplayScriptObject(bridge, button, prototype, &buttonProperties()) {}

TextFieldScriptObject::TextFieldScriptObject(ScriptBridge& bridge, TextField& field, avm1::Object* prototype)
    : DisplayScriptObject(bridge, field, prototype, &textFieldProperties()) {}

}  // namespace quindra::engine
