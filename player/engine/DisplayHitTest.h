// Whether a point lies on what an object on the stage shows now: shapes by their fill
// paths, text by its bounds, buttons by their hit areas, clips by what they hold. Hidden
// objects and masks are not hit.
#pragma once

#include "player/engine/CanvasNames.h"
#include "player/engine/DisplayObject.h"

namespace quindra::engine {

bool hitTestShown(const DisplayObject& object, Point stagePoint);
// The same with hidden objects hit as if shown, as scripts' hitTest finds them; masks are
// still not hit.
bool hitTestShapes(const DisplayObject& object, Point stagePoint);

}  // namespace quindra::engine
