// Keys as the step language names them (the reference player's names: "Enter", "a",
// "ArrowLeft" ...), and characters as "type" steps type them, to the key codes and
// characters scripts read through Key.getCode and Key.getAscii.
#pragma once

#include <optional>
#include <string_view>

#include "player/engine/InputState.h"

namespace quindra::swfshot {

// nullopt for a name the step language does not know.
std::optional<engine::KeyStroke> keyNamed(std::string_view name);
// The key that types one character (a UTF-16 code unit), shifted or not.
engine::KeyStroke keyTyping(char16_t character);

}  // namespace quindra::swfshot
