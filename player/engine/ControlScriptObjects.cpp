#include "player/engine/ControlScriptObjects.h"

#include <array>

#include "player/avm1/Conversions.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/TargetPath.h"
#include "player/engine/Button.h"
#include "player/engine/HtmlText.h"
#include "player/engine/MovieClip.h"
#include "player/engine/ScriptBridge.h"
#include "player/engine/TextField.h"

namespace quindra::engine {

namespace {

using avm1::Value;
using Context = HostPropertyContext;

Button& buttonOf(const Context& c) { return static_cast<Button&>(c.object); }
TextField& fieldOf(const Context& c) { return static_cast<TextField&>(c.object); }

// A bound field's text goes to the variable it shows.
void showText(const Context& c, std::string text);

void setFieldText(const Context& c, const Value& value) { showText(c, avm1::toString(c.runtime, value)); }

void setFieldHtmlText(const Context& c, const Value& value) {
  TextField& field = fieldOf(c);
  std::string html = avm1::toString(c.runtime, value);
  if (field.variablePath().empty() || !field.parentClip()) {
    field.setHtmlText(std::move(html));
    return;
  }
  showText(c, field.isHtml() ? plainTextOfHtml(html) : std::move(html));
}

// Text in UTF-16 units, as scripts count string lengths.
double lengthOf(const std::string& text) {
  double units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

void showText(const Context& c, std::string text) {
  TextField& field = fieldOf(c);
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
    HostProperty{"htmlText",
                 [](const Context& c) {
                   const TextField& field = fieldOf(c);
                   return Value::string(field.isHtml() ? field.htmlSource() : field.shownText());
                 },
                 setFieldHtmlText},
    HostProperty{"html", [](const Context& c) { return Value::boolean(fieldOf(c).isHtml()); },
                 [](const Context& c, const Value& v) { fieldOf(c).setHtml(avm1::toBoolean(c.runtime, v)); }},
    HostProperty{"length", [](const Context& c) { return Value::number(lengthOf(fieldOf(c).shownText())); }, nullptr},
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
