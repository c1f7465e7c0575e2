// The facts disc's lettering as data, and its reader. The file, one setting a line:
//
//   centre X Y                 the rings' common centre, stage pixels
//   start DEGREES              where every ring begins reading, clockwise from the top
//                              (negative: left of the top)
//   colour #RRGGBB
//   facts TEXT ...             the facts every ring carries, in reading order
//   ring RADIUS HEIGHT         one ring: the radius of its middle line and the height of
//                              its figures; rings listed from the outside in
//
// Every fault is a SourceError naming the line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "table/drawing/Drawing.h"

namespace quindra::table {

struct DiscRing {
  double radius = 0;
  double figureHeight = 0;
};

struct DiscLettering {
  Point centre;
  double startDegrees = 0;
  swf::Rgb colour;
  std::vector<std::string> facts;
  std::vector<DiscRing> rings;
};

DiscLettering parseDiscLettering(std::string_view text, const std::string& sourceName);
DiscLettering loadDiscLettering(const std::filesystem::path& file);

}  // namespace quindra::table
