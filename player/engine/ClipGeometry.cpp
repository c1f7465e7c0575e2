#include "player/engine/ClipGeometry.h"

#include "player/engine/DisplayHitTest.h"

namespace quindra::engine {

namespace {

Point inTwips(Point pixels) { return {pixels.x * kTwipsPerPixel, pixels.y * kTwipsPerPixel}; }

RectF stageBounds(const DisplayObject& object) { return object.toStage().mapRect(object.localBounds()); }

// Edges included, unlike RectF::contains.
bool withinBounds(const RectF& bounds, Point p) {
  return !bounds.isEmpty() && p.x >= bounds.left && p.x <= bounds.right && p.y >= bounds.top && p.y <= bounds.bottom;
}

}  // namespace

RectF boundsIn(const DisplayObject& object, const DisplayObject* space) {
  const RectF own = object.localBounds();
  if (own.isEmpty()) return {kEmptyBoundsEdge, kEmptyBoundsEdge, kEmptyBoundsEdge, kEmptyBoundsEdge};
  Transform toSpace = Transform::scaling(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
  if (space && space != &object) {
    // Through the stage: local twips to stage pixels, then to the space's own pixels.
    const std::optional<Transform> fromStage = space->toStage().inverted();
    if (fromStage) toSpace = toSpace * *fromStage * object.toStage();
  }
  return toSpace.mapRect(own);
}

Point localToGlobal(const DisplayObject& object, Point local) { return object.toStage().apply(inTwips(local)); }

std::optional<Point> globalToLocal(const DisplayObject& object, Point global) {
  const std::optional<Transform> fromStage = object.toStage().inverted();
  if (!fromStage) return std::nullopt;
  const Point twips = fromStage->apply(global);
  return Point{twips.x / kTwipsPerPixel, twips.y / kTwipsPerPixel};
}

bool hitsPoint(const DisplayObject& object, Point global, bool shapeOnly) {
  return shapeOnly ? hitTestShapes(object, global) : withinBounds(stageBounds(object), global);
}

bool hitsObject(const DisplayObject& object, const DisplayObject& other) {
  return stageBounds(object).intersects(stageBounds(other));
}

}  // namespace quindra::engine
