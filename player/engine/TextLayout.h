// A text field's text broken into lines and measured, without the host's fonts: the engine
// draws through an abstract canvas and knows no glyph metrics, so an advance and a line
// height proportional to the font size stand in for them. What scripts read (textWidth,
// textHeight, maxscroll) and what autoSize sets come from here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quindra::engine {

struct TextLine {
  std::string text;  // UTF-8, without its line break
  double width = 0;  // twips
};

struct TextLayout {
  std::vector<TextLine> lines;  // at least one, empty for an empty text
  double lineHeight = 0;        // twips, leading included
  double leading = 0;           // twips, under each line
  double width() const;         // of the widest line
  double height() const;        // of all lines, without the last line's leading
};

// Breaks at carriage returns and line feeds (a CR LF pair is one break), and, given a
// width, before a word that would cross it. size is the em height, leading the space
// added under each line, both in twips.
TextLayout layOutText(std::string_view text, double size, double leading, std::optional<double> wrapWidth);

// The width of one line of text, twips.
double textLineWidth(std::string_view text, double size);

}  // namespace quindra::engine
