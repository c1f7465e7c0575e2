#include "player/engine/HtmlText.h"

#include <array>
#include <cctype>
#include <utility>

namespace quindra::engine {

namespace {

constexpr char kLineBreak = '\r';

constexpr std::array<std::pair<std::string_view, char>, 5> kEntities = {
    {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}}};

// The tag's name, lower case, with a leading '/' for a closing tag.
std::string tagName(std::string_view tag) {
  std::string name;
  for (const char c : tag) {
    if (std::isspace(static_cast<unsigned char>(c)) || (c == '/' && !name.empty())) break;
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

}  // namespace

std::string plainTextOfHtml(std::string_view html) {
  std::string text;
  std::size_t at = 0;
  while (at < html.size()) {
    if (html[at] == '<') {
      const std::size_t end = html.find('>', at);
      if (end == std::string_view::npos) break;  // an unclosed tag ends the text
      const std::string name = tagName(html.substr(at + 1, end - at - 1));
      if (name == "br" || name == "/p") text += kLineBreak;
      at = end + 1;
      continue;
    }
    bool decoded = false;
    if (html[at] == '&') {
      for (const auto& [entity, character] : kEntities) {
        if (html.substr(at, entity.size()) == entity) {
          text += character;
          at += entity.size();
          decoded = true;
          break;
        }
      }
    }
    if (!decoded) text += html[at++];
  }
  return text;
}

}  // namespace quindra::engine
