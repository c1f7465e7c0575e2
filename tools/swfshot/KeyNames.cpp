#include "tools/swfshot/KeyNames.h"

#include <array>

namespace quindra::swfshot {

namespace {

namespace keys = engine::keys;

struct NamedKey {
  std::string_view name;
  int code;
  int ascii;
};

constexpr int kDeleteCharacter = 127;
constexpr int kFunctionKeyBase = 111;  // F1 is 112
constexpr int kFunctionKeys = 12;

constexpr std::array kNamedKeys = {
    NamedKey{"Enter", keys::kEnter, keys::kEnter},
    NamedKey{"Tab", keys::kTab, keys::kTab},
    NamedKey{"Backspace", keys::kBackspace, keys::kBackspace},
    NamedKey{"Escape", keys::kEscape, keys::kEscape},
    NamedKey{"Space", keys::kSpace, keys::kSpace},
    NamedKey{"Delete", keys::kDelete, kDeleteCharacter},
    NamedKey{"Insert", keys::kInsert, 0},
    NamedKey{"Home", keys::kHome, 0},
    NamedKey{"End", keys::kEnd, 0},
    NamedKey{"PageUp", keys::kPageUp, 0},
    NamedKey{"PageDown", keys::kPageDown, 0},
    NamedKey{"ArrowLeft", keys::kLeft, 0},
    NamedKey{"ArrowUp", keys::kUp, 0},
    NamedKey{"ArrowRight", keys::kRight, 0},
    NamedKey{"ArrowDown", keys::kDown, 0},
    NamedKey{"Shift", keys::kShift, 0},
    NamedKey{"Control", keys::kControl, 0},
    NamedKey{"CapsLock", keys::kCapsLock, 0},
};

// The punctuation keys of a US keyboard with their key codes: each key's two characters.
struct PunctuationKey {
  char plain;
  char shifted;
  int code;
};

constexpr std::array kPunctuation = {
    PunctuationKey{';', ':', 186}, PunctuationKey{'=', '+', 187}, PunctuationKey{',', '<', 188},
    PunctuationKey{'-', '_', 189}, PunctuationKey{'.', '>', 190}, PunctuationKey{'/', '?', 191},
    PunctuationKey{'`', '~', 192}, PunctuationKey{'[', '{', 219}, PunctuationKey{'\\', '|', 220},
    PunctuationKey{']', '}', 221}, PunctuationKey{'\'', '"', 222},
};

// The shifted characters of the digit keys, from 0 to 9.
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

}  // namespace

engine::KeyStroke keyTyping(char16_t character) {
  const int ascii = character;
  if (character >= u'a' && character <= u'z') return {ascii - ('a' - 'A'), ascii};
  if ((character >= u'A' && character <= u'Z') || (character >= u'0' && character <= u'9')) return {ascii, ascii};
  if (character == u' ') return {keys::kSpace, ascii};
  if (character == u'\n' || character == u'\r') return {keys::kEnter, keys::kEnter};
  if (character == u'\t') return {keys::kTab, keys::kTab};
  if (const auto digit = kShiftedDigits.find(static_cast<char>(character));
      character < 0x80 && digit != std::string_view::npos) {
    return {'0' + static_cast<int>(digit), ascii};
  }
  for (const PunctuationKey& key : kPunctuation) {
    if (character == static_cast<char16_t>(key.plain) || character == static_cast<char16_t>(key.shifted)) {
      return {key.code, ascii};
    }
  }
  // A character no key of the layout types: no code, only the character.
  return {0, ascii};
}

std::optional<engine::KeyStroke> keyNamed(std::string_view name) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.name == name) return engine::KeyStroke{key.code, key.ascii};
  }
  if (name.size() == 1 && static_cast<unsigned char>(name[0]) < 0x80) return keyTyping(static_cast<char16_t>(name[0]));
  if (name.size() >= 2 && name[0] == 'F') {
    int number = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9' || number > kFunctionKeys) return std::nullopt;
      number = number * 10 + (c - '0');
    }
    if (number >= 1 && number <= kFunctionKeys) return engine::KeyStroke{kFunctionKeyBase + number, 0};
  }
  return std::nullopt;
}

}  // namespace quindra::swfshot
