// Key names of the step language and typed characters to the codes scripts read.
#include "tools/swfshot/KeyNames.h"

#include <gtest/gtest.h>

namespace quindra::swfshot {
namespace {

using engine::KeyStroke;

TEST(KeyNamesTest, NamesAndCharactersGiveTheirKeyCodes) {
  const struct {
    const char* name;
    std::optional<KeyStroke> key;
  } cases[] = {
      {"Enter", KeyStroke{13, 13}},      {"Backspace", KeyStroke{8, 8}}, {"Tab", KeyStroke{9, 9}},
      {"Escape", KeyStroke{27, 27}},     {"Space", KeyStroke{32, 32}},   {" ", KeyStroke{32, 32}},
      {"Delete", KeyStroke{46, 127}},    {"ArrowUp", KeyStroke{38, 0}},  {"ArrowDown", KeyStroke{40, 0}},
      {"PageDown", KeyStroke{34, 0}},    {"Shift", KeyStroke{16, 0}},    {"F1", KeyStroke{112, 0}},
      {"F12", KeyStroke{123, 0}},        {"a", KeyStroke{65, 97}},       {"Z", KeyStroke{90, 90}},
      {"7", KeyStroke{55, 55}},          {"*", KeyStroke{56, 42}},       {";", KeyStroke{186, 59}},
      {"?", KeyStroke{191, 63}},         {"F0", std::nullopt},           {"F", KeyStroke{70, 70}},
      {"F123", std::nullopt},            {"", std::nullopt},             {"enter", std::nullopt},
      {"\xC3\xA8", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(keyNamed(c.name), c.key) << c.name;
}

TEST(KeyNamesTest, ACharacterNoKeyTypesKeepsOnlyItself) {
  EXPECT_EQ(keyTyping(u'\u00E8'), (KeyStroke{0, 0xE8}));
  EXPECT_EQ(keyTyping(u'\n'), (KeyStroke{13, 13}));
}

}  // namespace
}  // namespace quindra::swfshot
