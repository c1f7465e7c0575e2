// The movie's drawings in memory: layers of flat-filled regions, each a set of closed
// contours made of straight and quadratic pieces. Units are those of the source (stage or
// template pixels, or em units for glyphs), x to the right, y downwards.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "player/canvas/Geometry.h"
#include "player/swf/Movie.h"

namespace quindra::table {

using canvas::Point;

// One piece of a contour, running from where the previous piece ended.
struct Segment {
  enum class Kind { Line, Quad };
  Kind kind = Kind::Line;
  Point control;  // quadratic pieces only
  Point end;
  bool operator==(const Segment&) const = default;
};

// A closed path: its last segment ends at `start`.
struct Contour {
  Point start;
  std::vector<Segment> segments;
  bool operator==(const Contour&) const = default;
};

// A flat-filled area. Its contours do not cross one another; a point is inside when an odd
// number of them surround it, so a contour within another cuts a hole.
struct Region {
  std::string name;
  swf::Rgb colour;
  std::map<std::string, swf::Rgb, std::less<>> variantColours;  // colour by variant name
  std::vector<Contour> contours;
  int line = 0;  // where the source declares it; 0 for generated regions
};

// Regions painted together. A later layer paints over the earlier ones; regions within a
// layer are meant not to overlap.
struct Layer {
  std::string name;
  std::vector<Region> regions;
};

struct Drawing {
  std::vector<Layer> layers;
};

}  // namespace quindra::table
