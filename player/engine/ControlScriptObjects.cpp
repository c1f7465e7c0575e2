#include "player/engine/ControlScriptObjects.h"

#include "player/avm1/Conversions.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/TargetPath.h"
#include "player/engine/Button.h"
#include "player/engine/MovieClip.h"
#include "player/engine/ScriptBridge.h"
#include "player/engine/TextField.h"

namespace quindra::engine {

using avm1::Value;

ButtonScriptObject::ButtonScriptObject(ScriptBridge& bridge, Button& button, avm1::Object* prototype)
    : DisplayScriptObject(bridge, button, prototype), m_button(button) {}

std::optional<Value> ButtonScriptObject::getMember(avm1::Runtime& runtime, std::string_view name) {
  if (runtime.namesMatch(name, "enabled")) return Value::boolean(m_button.isEnabled());
  return DisplayScriptObject::getMember(runtime, name);
}

bool ButtonScriptObject::setMember(avm1::Runtime& runtime, std::string_view name, const Value& value) {
  if (runtime.namesMatch(name, "enabled")) {
    m_button.setEnabled(avm1::toBoolean(runtime, value));
    return true;
  }
  return DisplayScriptObject::setMember(runtime, name, value);
}

TextFieldScriptObject::TextFieldScriptObject(ScriptBridge& bridge, TextField& field, avm1::Object* prototype)
    : DisplayScriptObject(bridge, field, prototype), m_field(field) {}

std::optional<Value> TextFieldScriptObject::getMember(avm1::Runtime& runtime, std::string_view name) {
  if (runtime.namesMatch(name, "text")) return Value::string(m_field.shownText());
  if (runtime.namesMatch(name, "variable")) {
    return m_field.variablePath().empty() ? Value::null() : Value::string(m_field.variablePath());
  }
  return DisplayScriptObject::getMember(runtime, name);
}

bool TextFieldScriptObject::setMember(avm1::Runtime& runtime, std::string_view name, const Value& value) {
  if (runtime.namesMatch(name, "variable")) return true;  // the binding is the file's
  if (!runtime.namesMatch(name, "text")) return DisplayScriptObject::setMember(runtime, name, value);
  std::string text = avm1::toString(runtime, value);
  MovieClip* scope = m_field.parentClip();
  if (m_field.variablePath().empty() || !scope) {
    m_field.setOwnText(std::move(text));
    return true;
  }
  avm1::Object* target = bridge().objectOf(*scope);
  std::string_view variable = m_field.variablePath();
  if (const auto split = avm1::splitVariablePath(variable)) {
    target = avm1::resolveTargetPath(runtime, target, split->target);
    variable = split->variable;
  }
  if (target && !variable.empty()) target->properties().set(variable, Value::string(std::move(text)));
  return true;
}

}  // namespace quindra::engine
