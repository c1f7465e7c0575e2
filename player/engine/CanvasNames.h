// The canvas's vocabulary, which the engine speaks unqualified: its geometry, its drawing
// interface and the stage updates it hands a host.
#pragma once

#include "player/canvas/Canvas.h"
#include "player/canvas/Geometry.h"
#include "player/canvas/StageUpdate.h"

namespace quindra::engine {

using canvas::Canvas;
using canvas::Color;
using canvas::FillRule;
using canvas::kTwipsPerPixel;
using canvas::Path;
using canvas::PathCommand;
using canvas::Point;
using canvas::RectF;
using canvas::RegionFill;
using canvas::StageUpdate;
using canvas::TextAlign;
using canvas::TextRun;
using canvas::Transform;

}  // namespace quindra::engine
