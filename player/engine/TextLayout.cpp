#include "player/engine/TextLayout.h"

#include <algorithm>

namespace quindra::engine {

namespace {

// An average advance of the device fonts' letters, and of a space, in ems.
constexpr double kAdvancePerEm = 0.48;
constexpr double kSpaceAdvancePerEm = 0.25;
// Ascent and descent together, in ems.
constexpr double kLineHeightPerEm = 1.36;

bool startsCodePoint(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// Adds words of paragraph to lines, starting a line before a word that would pass width.
void wrapParagraph(std::string_view paragraph, double size, double width, std::vector<TextLine>& lines) {
  TextLine line;
  std::size_t start = 0;
  while (start <= paragraph.size()) {
    std::size_t end = paragraph.find(' ', start);
    if (end == std::string_view::npos) end = paragraph.size();
    // The word with the space after it, which may hang past the edge.
    const std::string_view word = paragraph.substr(start, std::min(end + 1, paragraph.size()) - start);
    const std::string_view bare = paragraph.substr(start, end - start);
    const double bareWidth = textLineWidth(bare, size);
    if (!line.text.empty() && line.width + bareWidth > width) {
      lines.push_back(std::move(line));
      line = {};
    }
    line.text += word;
    line.width += textLineWidth(word, size);
    if (end >= paragraph.size()) break;
    start = end + 1;
  }
  lines.push_back(std::move(line));
}

}  // namespace

double TextLayout::width() const {
  double widest = 0;
  for (const TextLine& line : lines) widest = std::max(widest, line.width);
  return widest;
}

double TextLayout::height() const {
  if (lines.size() == 1 && lines.front().text.empty()) return 0;
  return static_cast<double>(lines.size()) * lineHeight - leading;
}

double textLineWidth(std::string_view text, double size) {
  double ems = 0;
  for (const char c : text) {
    if (c == ' ') {
      ems += kSpaceAdvancePerEm;
    } else if (startsCodePoint(c)) {
      ems += kAdvancePerEm;
    }
  }
  return ems * size;
}

TextLayout layOutText(std::string_view text, double size, double leading, std::optional<double> wrapWidth) {
  TextLayout layout;
  layout.leading = leading;
  layout.lineHeight = size * kLineHeightPerEm + leading;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string_view paragraph = text.substr(start, end - start);
    if (wrapWidth) {
      wrapParagraph(paragraph, size, *wrapWidth, layout.lines);
    } else {
      layout.lines.push_back({std::string(paragraph), textLineWidth(paragraph, size)});
    }
    if (end >= text.size()) break;
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return layout;
}

}  // namespace quindra::engine
