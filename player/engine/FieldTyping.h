// Keys typed into an input field: the text, its selection and the caret as each key leaves
// them. A character replaces the selection when the field's restrict list allows it and
// its maxChars leaves room; Backspace and Delete take the selection, or the character
// before or after the caret; the arrow keys, Home and End move the caret; Enter starts a
// line in a multiline field only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "player/engine/InputState.h"
#include "player/engine/TextField.h"

namespace quindra::engine {

struct FieldEdit {
  std::u16string text;
  std::size_t selectionBegin = 0;
  std::size_t selectionEnd = 0;  // the caret
};

// Applies the key to edit; whether its text changed.
bool typeKey(FieldEdit& edit, KeyStroke key, const FieldSettings& settings);

// Whether a restrict list lets the character be typed: characters and ranges such as "A-Z"
// that it lets through, those after a '^' refused ("A-Z^Q"; one that begins with '^' lets
// through all it does not refuse), '\' before a character meant as itself.
bool restrictAllows(std::u16string_view restrict, char16_t character);

}  // namespace quindra::engine
