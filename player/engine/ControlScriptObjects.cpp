#include "player/engine/ControlScriptObjects.h"

#include <array>

#include "player/avm1/Conversions.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/TargetPath.h"
#include "player/engine/Button.h"
#include "player/engine/MovieClip.h"
#include "player/engine/ScriptBridge.h"
#include "player/engine/TextField.h"

namespace quindra::engine {

namespace {

using avm1::Value;
using Context = HostPropertyContext;

Button& buttonOf(const Context& c) { return static_cast<Button&>(c.object); }
TextField& fieldOf(const Context& c) { return static_cast<TextField&>(c.object); }

// Setting `text` of a bound field sets the variable it shows.
void setFieldText(const Context& c, const Value& value) {
  TextField& field = fieldOf(c);
  std::string text = avm1::toString(c.runtime, value);
  MovieClip* scope = field.parentClip();
  if (field.variablePath().empty() || !scope) {
    field.setOwnText(std::move(text));
    return;
  }
  avm1::Object* target = c.bridge.objectOf(*scope);
  std::string_view variable = field.variablePath();
  if (const auto split = avm1::splitVariablePath(variable)) {
    target = avm1::resolveTargetPath(c.runtime, target, split->target);
    variable = split->variable;
  }
  if (target && !variable.empty()) target->properties().set(variable, Value::string(std::move(text)));
}

const std::array kButtonProperties = {
    HostProperty{"enabled", [](const Context& c) { return Value::boolean(buttonOf(c).isEnabled()); },
                 [](const Context& c, const Value& v) { buttonOf(c).setEnabled(avm1::toBoolean(c.runtime, v)); }},
};

const std::array kTextFieldProperties = {
    HostProperty{"text", [](const Context& c) { return Value::string(fieldOf(c).shownText()); }, setFieldText},
    // null and undefined (and an empty name) unbind the field.
    HostProperty{"variable",
                 [](const Context& c) {
                   const std::string& path = fieldOf(c).variablePath();
                   return path.empty() ? Value::null() : Value::string(path);
                 },
                 [](const Context& c, const Value& v) {
                   fieldOf(c).setVariablePath(v.isNullish() ? "" : avm1::toString(c.runtime, v));
                 }},
};

}  // namespace

ButtonScriptObject::ButtonScriptObject(ScriptBridge& bridge, Button& button, avm1::Object* prototype)
    : DisplayScriptObject(bridge, button, prototype, kButtonProperties) {}

TextFieldScriptObject::TextFieldScriptObject(ScriptBridge& bridge, TextField& field, avm1::Object* prototype)
    : DisplayScriptObject(bridge, field, prototype, kTextFieldProperties) {}

}  // namespace quindra::engine
