// What changed on the stage since a host last asked: whether anything shown did, and where.
#pragma once

#include "player/canvas/Geometry.h"

namespace quindra::canvas {

struct StageUpdate {
  bool changed = false;
  RectF dirty;  // stage pixels; what must be repainted
};

}  // namespace quindra::canvas
