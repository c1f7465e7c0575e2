// The keyboard and focus as scripts see them: which keys are down, the last key pressed,
// which object has the focus and what of its text is selected.
#pragma once

#include <cstddef>
#include <memory>
#include <set>

namespace quindra::engine {

class DisplayObject;

// Key codes that scripts compare with (Key.ENTER, Key.LEFT ...): the virtual key codes of
// the platform the format was made on.
namespace keys {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kCapsLock = 20;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
}  // namespace keys

struct KeyStroke {
  int code = 0;   // the key's code
  int ascii = 0;  // the character it types, 0 for none
  bool operator==(const KeyStroke&) const = default;
};

struct InputState {
  std::set<int> keysDown;
  KeyStroke lastKey;
  std::weak_ptr<DisplayObject> focus;
  std::size_t selectionBegin = 0;
  std::size_t selectionEnd = 0;
  bool focusRect = true;  // whether a focused button is drawn with a rectangle round it
};

}  // namespace quindra::engine
