// Whether a point lies inside a filled path, by the path's fill rule.
#pragma once

#include "player/engine/CanvasNames.h"

namespace quindra::engine {

// The point is in the path's own units. Curves are tested as short straight pieces, fine
// enough for a pointer.
bool pathContains(const Path& path, Point point);

}  // namespace quindra::engine
