// The start screen's static texts as data, and their reader. The file:
//
//   text NAME #RRGGBB HEIGHT        a text in its colour, HEIGHT pixels to the em
//     line "TEXT" LEFT RIGHT BASELINE
//                                   one line, set centred between x LEFT and RIGHT with
//                                   its baseline at y BASELINE
//   shadow NAME OF #RRGGBB          a copy of the text OF in another colour,
//     offset DX DY                  each of its lines moved, one offset a line
//
// Texts are plain printable ASCII. Every fault is a SourceError naming the line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "player/swf/Movie.h"

namespace quindra::table {

struct TextLine {
  std::string text;
  double left = 0;
  double right = 0;
  double baseline = 0;
};

struct StaticText {
  std::string name;
  swf::Rgb colour;
  double height = 0;  // pixels to the em
  std::vector<TextLine> lines;
};

struct StaticTexts {
  std::vector<StaticText> texts;

  // Throws std::out_of_range naming the text when there is none of that name.
  const StaticText& named(std::string_view name) const;
};

StaticTexts parseStaticTexts(std::string_view text, const std::string& sourceName);
StaticTexts loadStaticTexts(const std::filesystem::path& file);

}  // namespace quindra::table
