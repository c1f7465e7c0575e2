// Keys typed into an input field: what each leaves of the text and the selection, and the
// characters a restrict list lets through.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "player/avm1/Utf16.h"
#include "player/engine/FieldTyping.h"

namespace quindra::engine {
namespace {

// One key press and what it must leave behind. The last three members have defaults, so a case
// lists them only when it needs them. They are filled by position, so a case that sets restrict
// has to spell out multiline and maxChars first.
struct TypingCase {
  const char* what;
  const char* text;
  // The begin may be the larger of the two, as when a selection runs backwards (3 to 1), and both
  // may lie past the end of the text.
  std::size_t begin, end;  // the selection before
  KeyStroke key;
  const char* typed;       // the text after
  std::size_t caret;       // the caret after, nothing selected
  // Tells of the text alone: a key that only moves the caret or drops the selection expects false.
  bool changed;
  bool multiline = false;
  std::optional<int> maxChars = std::nullopt;
  std::optional<std::string> restrict = std::nullopt;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TypingCase. A failing case is then named by its description.
void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.what; }

// Uses the character's own value as the key code too, so 'b' gives {98, 98}.
constexpr KeyStroke character(char c) { return {static_cast<int>(c), static_cast<int>(c)}; }
// A character of 0 marks a key that types nothing. Enter has both a code and a character, so its
// cases write out {keys::kEnter, 13} instead.
constexpr KeyStroke control(int code) { return {code, 0}; }

class FieldTypingTest : public ::testing::TestWithParam<TypingCase> {};

TEST_P(FieldTypingTest, AKeyLeavesTheTextAndTheCaret) {
  const TypingCase& c = GetParam();
  FieldSettings settings;
  settings.input = true;
  settings.multiline = c.multiline;
  settings.maxChars = c.maxChars;
  settings.restrict = c.restrict;
  // typeKey works on this edit in place, so the checks below read the outcome from it. Positions
  // count UTF-16 units, which match the characters here because the cases are plain ASCII.
  FieldEdit edit{avm1::toUtf16(c.text), c.begin, c.end};
  EXPECT_EQ(typeKey(edit, c.key, settings), c.changed);
  EXPECT_EQ(avm1::toUtf8(edit.text), c.typed);
  EXPECT_EQ(edit.selectionBegin, c.caret);
  EXPECT_EQ(edit.selectionEnd, c.caret);
}

// With maxChars 3, 'd' is refused at the end of "abc" but accepted over the selected 'a', since
// "dbc" is still three long. A selection from 5 to 9 in "ab" is drawn back to 2, so 'c' lands at
// the end and the caret at 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldTypingTest,
    ::testing::Values(
        TypingCase{"a character at the caret", "ac", 1, 1, character('b'), "abc", 2, true},
        TypingCase{"a character over the selection", "abcd", 1, 3, character('x'), "axd", 2, true},
        TypingCase{"Backspace takes the character before", "abc", 2, 2, control(keys::kBackspace), "ac", 1, true},
        TypingCase{"Backspace at the start takes nothing", "abc", 0, 0, control(keys::kBackspace), "abc", 0, false},
        TypingCase{"Backspace takes the selection", "abcd", 3, 1, control(keys::kBackspace), "ad", 1, true},
        TypingCase{"Delete takes the character after", "abc", 0, 0, control(keys::kDelete), "bc", 0, true},
        TypingCase{"Delete at the end takes nothing", "abc", 3, 3, control(keys::kDelete), "abc", 3, false},
        TypingCase{"Left moves back", "abc", 2, 2, control(keys::kLeft), "abc", 1, false},
        TypingCase{"Left from the start stays", "abc", 0, 0, control(keys::kLeft), "abc", 0, false},
        TypingCase{"Left over a selection goes to its start", "abcd", 1, 3, control(keys::kLeft), "abcd", 1, false},
        TypingCase{"Right at the end stays", "abc", 3, 3, control(keys::kRight), "abc", 3, false},
        TypingCase{"Right over a selection goes to its end", "abcd", 3, 1, control(keys::kRight), "abcd", 3, false},
        TypingCase{"Home", "abc", 2, 2, control(keys::kHome), "abc", 0, false},
        TypingCase{"End", "abc", 1, 1, control(keys::kEnd), "abc", 3, false},
        TypingCase{"Enter in a field of one line", "ab", 1, 1, {keys::kEnter, 13}, "ab", 1, false},
        TypingCase{"Enter in a multiline field", "ab", 1, 1, {keys::kEnter, 13}, "a\rb", 2, true, true},
        TypingCase{"a key that types nothing", "ab", 1, 1, control(keys::kShift), "ab", 1, false},
        TypingCase{"no room left", "abc", 3, 3, character('d'), "abc", 3, false, false, 3},
        TypingCase{"room made by the selection", "abc", 0, 1, character('d'), "dbc", 1, true, false, 3},
        TypingCase{"a character restrict refuses", "1", 1, 1, character('x'), "1", 1, false, false, std::nullopt, "0-9"},
        TypingCase{"a character restrict allows", "1", 1, 1, character('2'), "12", 2, true, false, std::nullopt, "0-9"},
        TypingCase{"a selection past a shorter text", "ab", 5, 9, character('c'), "abc", 3, true}));

// Both strings are lists of single characters, each tried by itself against the same restrict
// list.
struct RestrictCase {
  const char* restrict;
  const char* allowed;
  const char* refused;
};

void PrintTo(const RestrictCase& c, std::ostream* out) { *out << '"' << c.restrict << '"'; }

class RestrictTest : public ::testing::TestWithParam<RestrictCase> {};

TEST_P(RestrictTest, LetsThroughWhatItNamesAndNotWhatItRefuses) {
  const RestrictCase& c = GetParam();
  const std::u16string restrict = avm1::toUtf16(c.restrict);
  for (const char16_t ch : avm1::toUtf16(c.allowed)) EXPECT_TRUE(restrictAllows(restrict, ch)) << char(ch);
  for (const char16_t ch : avm1::toUtf16(c.refused)) EXPECT_FALSE(restrictAllows(restrict, ch)) << char(ch);
}

// A space between two ranges is itself a listed character, so "A-Z a-z" lets it through. A caret
// turns what follows into refusals: "A-Z^Q" takes P but not Q, and a leading one starts from
// everything. A backslash makes the next character literal, and a hyphen with nothing after it
// stands for itself.
INSTANTIATE_TEST_SUITE_P(Cases, RestrictTest,
                         ::testing::Values(RestrictCase{"0-9", "059", "a/:"}, RestrictCase{"A-Z a-z", "AZaz ", "0-"},
                                           RestrictCase{"A-Z^Q", "AZP", "Qa"}, RestrictCase{"^0-9", "a ", "05"},
                                           RestrictCase{"\\-\\^\\\\", "-^\\", "a"}, RestrictCase{"a-", "a-", "b"},
                                           RestrictCase{"", "", "a0 "}));

}  // namespace
}  // namespace quindra::engine
