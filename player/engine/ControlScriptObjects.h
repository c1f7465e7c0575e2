// How scripts see buttons and text fields, beyond the properties of every display object:
// a button's `enabled` (and its handler properties, kept as its variables), a text field's
// own (FieldProperties.h).
#pragma once

#include "player/engine/DisplayScriptObject.h"

namespace quindra::engine {

class Button;
class TextField;

class ButtonScriptObject final : public DisplayScriptObject {
public:
  ButtonScriptObject(ScriptBridge& bridge, Button& button, avm1::Object* prototype);
};

class TextFieldScriptObject final : public DisplayScriptObject {
public:
  TextFieldScriptObject(ScriptBridge& bridge, TextField& field, avm1::Object* prototype);
};

}  // namespace quindra::engine
