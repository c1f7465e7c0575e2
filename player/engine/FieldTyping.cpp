/*
 * Turns a key into a caret move or a change of text, counted in UTF-16 units. typeKey first pulls
 * the selection inside the text, then picks the action by key code. Text changes only through
 * replaceSelection, which leaves a bare caret; typed characters get there by way of insert, which
 * asks restrictAllows and the room left first.
 */
#include "player/engine/FieldTyping.h"

#include <algorithm>
#include <optional>

#include "player/avm1/Utf16.h"

namespace quindra::engine {

namespace {

constexpr int kFirstPrintable = 0x20;
constexpr int kDeleteCharacter = 0x7F;
constexpr int kLastBasicPlane = 0xFFFF;
constexpr char16_t kLineBreak = u'\r';

// The character at `at`, a backslash taking the next as it stands; `at` moves past it.
char16_t restrictCharacter(std::u16string_view restrict, std::size_t& at) {
  // A backslash at the very end has nothing to escape and stands for itself.
  if (restrict[at] == u'\\' && at + 1 < restrict.size()) ++at;
  return restrict[at++];
}

// The ends may come in either order, as the caret can lie before the other end.
void replaceSelection(FieldEdit& edit, std::u16string_view with) {
  const std::size_t begin = std::min(edit.selectionBegin, edit.selectionEnd);
  const std::size_t end = std::max(edit.selectionBegin, edit.selectionEnd);
  edit.text.replace(begin, end - begin, with);
  edit.selectionBegin = edit.selectionEnd = begin + with.size();
}

bool hasSelection(const FieldEdit& edit) { return edit.selectionBegin != edit.selectionEnd; }

void moveCaret(FieldEdit& edit, std::size_t to) { edit.selectionBegin = edit.selectionEnd = std::min(to, edit.text.size()); }

bool insert(FieldEdit& edit, char16_t character, const FieldSettings& settings) {
  if (settings.restrict && !restrictAllows(avm1::toUtf16(*settings.restrict), character)) return false;
  const std::size_t selected = std::max(edit.selectionBegin, edit.selectionEnd) - std::min(edit.selectionBegin, edit.selectionEnd);
  // The selected characters make room: 5 characters with 2 selected and a limit of 4 give 5 - 2 +
  // 1 = 4, which fits.
  if (settings.maxChars && edit.text.size() - selected + 1 > static_cast<std::size_t>(*settings.maxChars)) return false;
  replaceSelection(edit, std::u16string(1, character));
  return true;
}

}  // namespace

bool restrictAllows(std::u16string_view restrict, char16_t character) {
  bool refusing = false;
  // A list that begins by refusing lets through what it does not name.
  bool allowed = !restrict.empty() && restrict.front() == u'^';
  std::size_t at = 0;
  while (at < restrict.size()) {
    if (restrict[at] == u'^') {
      refusing = true;
      ++at;
      continue;
    }
    const char16_t first = restrictCharacter(restrict, at);
    char16_t last = first;
    // A '-' that ends the list is no range and is read as a character on the next turn.
    if (at + 1 < restrict.size() && restrict[at] == u'-') {
      ++at;
      last = restrictCharacter(restrict, at);
    }
    // The last match decides: with "A-Z^Q", Q is allowed by the range, then refused after the '^'.
    if (character >= first && character <= last) allowed = !refusing;
  }
  return allowed;
}

bool typeKey(FieldEdit& edit, KeyStroke key, const FieldSettings& settings) {
  edit.selectionBegin = std::min(edit.selectionBegin, edit.text.size());
  edit.selectionEnd = std::min(edit.selectionEnd, edit.text.size());
  const std::size_t caret = edit.selectionEnd;
  switch (key.code) {
    case keys::kBackspace:
      if (!hasSelection(edit)) {
        if (caret == 0) return false;
        // Selecting the one character lets the same replacement serve both cases.
        edit.selectionBegin = caret - 1;
      }
      replaceSelection(edit, u"");
      return true;
    case keys::kDelete:
      if (!hasSelection(edit)) {
        if (caret == edit.text.size()) return false;
        edit.selectionEnd = caret + 1;
      }
      replaceSelection(edit, u"");
      return true;
    // Caret moves return false because the text stays the same. Subtracting the comparison keeps a
    // caret at 0 from wrapping round.
    case keys::kLeft: moveCaret(edit, hasSelection(edit) ? std::min(edit.selectionBegin, caret) : caret - (caret > 0)); return false;
    case keys::kRight: moveCaret(edit, hasSelection(edit) ? std::max(edit.selectionBegin, caret) : caret + 1); return false;
    case keys::kHome: moveCaret(edit, 0); return false;
    case keys::kEnd: moveCaret(edit, edit.text.size()); return false;
    // The line break passes through insert, so restrict and maxChars can refuse it too.
    case keys::kEnter: return settings.multiline && insert(edit, kLineBreak, settings);
    default: break;
  }
  if (key.ascii < kFirstPrintable || key.ascii == kDeleteCharacter || key.ascii > kLastBasicPlane) return false;
  return insert(edit, static_cast<char16_t>(key.ascii), settings);
}

}  // namespace quindra::engine
