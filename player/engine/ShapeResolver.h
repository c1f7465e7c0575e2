// Turns SWF shape records into closed fill paths, one per fill style in use.
//
// The records give edges with a fill on either side (fillStyle0 and fillStyle1). Each edge
// is filed under fillStyle1 as drawn and under fillStyle0 reversed, so that every fill keeps
// its edges with itself on the same side; the edges of each fill are then joined end to
// start into closed contours. A NewStyles record starts a layer drawn over the earlier ones.
// Paths are filled with the even-odd rule: after the matching every crossing of a fill's
// boundary enters or leaves it, so how the edges were joined at a junction does not matter.
// Each layer also gets the outline of its fills together, for drawing them as one.
#pragma once

#include <cstdint>
#include <vector>

#include "player/engine/CanvasNames.h"
#include "player/swf/Movie.h"

namespace quindra::engine {

struct FillPath {
  Color color{};
  Path path{};
  // Counts the NewStyles records before the fill's edges: the fills of one layer meet
  // along shared edges without overlapping, and a later layer is drawn over them.
  std::uint32_t layer = 0;
  bool operator==(const FillPath&) const = default;
};

struct ResolvedShape {
  // In drawing order: layer by layer, within a layer by fill style index. Solid fills keep
  // their colour; a gradient fill shows its first colour; bitmap fills are left out (the
  // engine has no bitmaps). Line styles are not drawn. Coordinates are the shape's twips.
  std::vector<FillPath> fills;
  // One per layer: the outline of all its fills together, their edges without those that
  // two of them share; empty where no two of its fills share an edge.
  std::vector<Path> outlines;
};

ResolvedShape resolveShape(const swf::DefineShape& shape);

// A font glyph: every fill of its records (fonts carry no styles) as one path.
Path resolveGlyph(const std::vector<swf::ShapeRecord>& records);

}  // namespace quindra::engine
