// Where display objects stand relative to one another and to the stage, as scripts ask it
// (getBounds, hitTest, localToGlobal, globalToLocal): in pixels, not the twips objects
// keep.
#pragma once

#include <optional>

#include "player/engine/CanvasNames.h"
#include "player/engine/DisplayObject.h"

namespace quindra::engine {

// What an object that covers nothing gives for each edge: the largest coordinate a twip
// count of 27 bits holds.
inline constexpr double kEmptyBoundsEdge = 6710886.35;

// What the object covers, in the coordinate space of `space` (its own when null), pixels.
// Every edge is kEmptyBoundsEdge when it covers nothing.
RectF boundsIn(const DisplayObject& object, const DisplayObject* space);

// A point of the object's own space to the stage's, and back (nullopt when the object's
// transform collapses the plane).
Point localToGlobal(const DisplayObject& object, Point local);
std::optional<Point> globalToLocal(const DisplayObject& object, Point global);

// Whether a stage point lies on what the object shows, hidden or not (shapeOnly), or within
// its bounds, edges included.
bool hitsPoint(const DisplayObject& object, Point global, bool shapeOnly);
// Whether the two objects' bounds on the stage overlap.
bool hitsObject(const DisplayObject& object, const DisplayObject& other);

}  // namespace quindra::engine
