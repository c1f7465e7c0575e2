#include "player/engine/HiddenDraws.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "player/canvas/Geometry.h"

namespace quindra::engine {

namespace {

// How far past its bounds, once widened to whole pixels, a fill may still touch a pixel, in
// device pixels: a canvas's smoothing of edges, its flattening of curves and its rounding of
// points to a fixed-point grid all reach less.
constexpr double kPixelMargin = 1;
// Curves are judged by chords that stray no farther from them than this, in device pixels.
constexpr double kChordError = 0.25;
constexpr int kMostChordsPerCurve = 256;
// Only the largest fills are tried as covers, so that a frame of many small ones costs a few
// box comparisons per item; smaller or longer ones are not worth their test.
constexpr std::size_t kMostCovers = 8;
constexpr double kLeastCoverArea = 64 * 64;  // device pixels
constexpr std::size_t kMostCoverCommands = 1024;
// A fill whose box reaches out of a cover is tried edge by edge, each edge's box halved this
// many times at most where it does, when it has no more commands than this.
constexpr int kEdgeHalvings = 4;
constexpr std::size_t kMostShapeCommands = 256;

// A path in device pixels with its curves as chords, each contour closed back to its start.
struct Polygon {
  std::vector<std::vector<Point>> contours;
  FillRule rule = FillRule::EvenOdd;
  bool complete = true;  // false when a curve would need too many chords, or is no number
};

Point midpoint(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

Polygon flatten(const Path& path, const Transform& toDevice) {
  Polygon polygon{{}, path.rule, true};
  std::vector<Point>* contour = nullptr;
  Point pen = toDevice.apply({});  // a contour drawn before any move starts at the origin
  for (const PathCommand& command : path.commands) {
    const Point to = toDevice.apply(command.to);
    if (command.verb == PathCommand::Verb::MoveTo) {
      contour = &polygon.contours.emplace_back(1, to);
      pen = to;
      continue;
    }
    if (!contour) contour = &polygon.contours.emplace_back(1, pen);
    if (command.verb == PathCommand::Verb::QuadTo) {
      const Point control = toDevice.apply(command.control);
      const double bend = std::hypot(pen.x - 2 * control.x + to.x, pen.y - 2 * control.y + to.y);
      const double chords = std::max(1.0, canvas::chordsWithin(bend, kChordError));
      if (!(chords <= kMostChordsPerCurve)) {
        polygon.complete = false;
        return polygon;
      }
      const int count = static_cast<int>(chords);
      for (int i = 1; i < count; ++i) {
        const double t = static_cast<double>(i) / count;
        const double u = 1 - t;
        contour->push_back({u * u * pen.x + 2 * u * t * control.x + t * t * to.x,
                            u * u * pen.y + 2 * u * t * control.y + t * t * to.y});
      }
    }
    contour->push_back(to);
    pen = to;
  }
  return polygon;
}

template <typename Visit>
void forEachEdge(const Polygon& polygon, Visit visit) {
  for (const std::vector<Point>& contour : polygon.contours) {
    for (std::size_t i = 0; i < contour.size(); ++i) visit(contour[i], contour[(i + 1) % contour.size()]);
  }
}

// Whether the closed rectangles meet; true when a coordinate is not a number.
bool boxesMeet(double left, double top, double right, double bottom, const RectF& box) {
  return !(right < box.left || left > box.right || bottom < box.top || top > box.bottom);
}

bool segmentMeets(Point a, Point b, const RectF& box) {
  if (!boxesMeet(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), box)) return false;
  // Apart only when all four corners lie strictly on one side of the segment's line.
  const auto side = [&](double x, double y) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); };
  const double corners[] = {side(box.left, box.top), side(box.right, box.top), side(box.left, box.bottom),
                            side(box.right, box.bottom)};
  const bool allAbove = std::all_of(std::begin(corners), std::end(corners), [](double s) { return s > 0; });
  const bool allBelow = std::all_of(std::begin(corners), std::end(corners), [](double s) { return s < 0; });
  return !allAbove && !allBelow;
}

// By the polygon's fill rule; the point must lie well clear of its edges.
bool contains(const Polygon& polygon, Point point) {
  int winding = 0;
  int crossings = 0;
  forEachEdge(polygon, [&](Point a, Point b) {
    const bool upward = a.y <= point.y && b.y > point.y;
    const bool downward = b.y <= point.y && a.y > point.y;
    if (!upward && !downward) return;
    if (a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x) <= point.x) return;
    winding += upward ? 1 : -1;
    ++crossings;
  });
  return polygon.rule == FillRule::EvenOdd ? crossings % 2 != 0 : winding != 0;
}

// With no edge near the box, every pixel in it is inside the shape or every one is outside,
// wholly; its centre tells which. The box is widened by what the chords may stray.
bool polygonCovers(const Polygon& polygon, const RectF& box) {
  if (!polygon.complete || box.isEmpty()) return false;
  const RectF widened = box.inflated(kChordError);
  bool meets = false;
  forEachEdge(polygon, [&](Point a, Point b) { meets = meets || segmentMeets(a, b, widened); });
  return !meets && contains(polygon, {(box.left + box.right) / 2, (box.top + box.bottom) / 2});
}

struct Cover {
  Polygon shape;
  RectF deviceBounds;
  std::size_t drawnAt = 0;  // the item whose turn paints it
};

bool isOpaque(const FillDraw& fill) { return fill.color.a == 255; }

const FillDraw* fillOf(const DrawItem& item) { return std::get_if<FillDraw>(&item.draw); }

// The first item of the run each item is drawn in: the fills of one owner and one outline
// that follow one another are drawn together, as DrawList::render groups them.
std::vector<std::size_t> runStarts(const DrawList& list) {
  std::vector<std::size_t> starts(list.items.size());
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    starts[i] = i;
    if (i == 0) continue;
    const FillDraw* fill = fillOf(list.items[i]);
    const FillDraw* previous = fillOf(list.items[i - 1]);
    if (fill && previous && fill->outline && fill->outline == previous->outline &&
        list.items[i].owner == list.items[i - 1].owner) {
      starts[i] = starts[i - 1];
    }
  }
  return starts;
}

// Every device pixel that the area of the device rectangle may reach, with the margin.
RectF pixelBox(const RectF& device) {
  return {std::floor(device.left) - kPixelMargin, std::floor(device.top) - kPixelMargin,
          std::ceil(device.right) + kPixelMargin, std::ceil(device.bottom) + kPixelMargin};
}

double areaOf(const RectF& r) { return r.isEmpty() ? 0 : r.width() * r.height(); }

bool holds(const RectF& outer, const RectF& inner) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
         inner.bottom <= outer.bottom;
}

bool meets(const RectF& bounds, const std::optional<RectF>& clip) { return !clip || bounds.intersects(*clip); }

// The fills within the clip that may hide what was drawn before them, largest first. Runs
// are judged by their items' stage bounds first, which costs no mapping of each.
std::vector<Cover> coversOf(const DrawList& list, const std::vector<std::size_t>& starts,
                            const Transform& stageToDevice, const std::optional<RectF>& clip) {
  struct Candidate {
    const Path* shape;
    Transform toDevice;
    RectF deviceBounds;
    std::size_t drawnAt;
  };
  const double deviceAreaPerStageArea = std::abs(stageToDevice.a * stageToDevice.d - stageToDevice.b * stageToDevice.c);
  std::vector<Candidate> candidates;
  for (std::size_t start = 0; start < list.items.size();) {
    std::size_t end = start + 1;
    RectF stageBounds = list.items[start].bounds;
    while (end < list.items.size() && starts[end] == start) stageBounds = stageBounds.united(list.items[end++].bounds);
    const FillDraw* first = fillOf(list.items[start]);
    const bool worthTrying = first && areaOf(stageBounds) * deviceAreaPerStageArea >= kLeastCoverArea && meets(stageBounds, clip);
    bool opaque = worthTrying;
    for (std::size_t i = start; opaque && i < end; ++i) opaque = isOpaque(*fillOf(list.items[i]));
    // Drawn together, a layer's opaque fills leave nothing of what lies below inside their
    // outline: the canvas fills the outline first, or the fills meet without a seam.
    const Path* shape = !opaque ? nullptr : end - start == 1 ? first->path : first->outline;
    if (shape && !shape->commands.empty() && shape->commands.size() <= kMostCoverCommands) {
      const Transform toDevice = stageToDevice * first->toStage;
      const RectF deviceBounds = toDevice.mapRect(shape->bounds);
      if (areaOf(deviceBounds) >= kLeastCoverArea) candidates.push_back({shape, toDevice, deviceBounds, start});
    }
    start = end;
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return areaOf(a.deviceBounds) > areaOf(b.deviceBounds);
  });
  if (candidates.size() > kMostCovers) candidates.resize(kMostCovers);
  std::vector<Cover> covers;
  for (const Candidate& c : candidates) covers.push_back({flatten(*c.shape, c.toDevice), c.deviceBounds, c.drawnAt});
  return covers;
}

// Whether the cover paints over every pixel that the edge may touch: a curve from `from` to
// `to` bent towards control, or a straight edge with control halfway. A coarse box is halved
// with the edge.
bool edgeCovered(const Cover& cover, Point from, Point control, Point to, int halvings) {
  const RectF box = pixelBox({std::min({from.x, control.x, to.x}), std::min({from.y, control.y, to.y}),
                              std::max({from.x, control.x, to.x}), std::max({from.y, control.y, to.y})});
  if (polygonCovers(cover.shape, box)) return true;
  if (halvings == 0) return false;
  const Point first = midpoint(from, control);
  const Point second = midpoint(control, to);
  const Point middle = midpoint(first, second);
  return edgeCovered(cover, from, first, middle, halvings - 1) && edgeCovered(cover, middle, second, to, halvings - 1);
}

// Whether the cover paints over every pixel the fill of path may touch, toDevice mapping it
// to device pixels. The pixels along its edges must be covered; then no edge of the cover
// comes near them, and each of the cover's contours lies wholly inside the path or wholly
// outside it. With none inside, nothing of the path's inside is left out of the cover.
bool shapeCovered(const Path& path, const Transform& toDevice, const Cover& cover) {
  Point start = toDevice.apply({});
  Point pen = start;
  bool open = false;  // the contour has edges, and closes back to its start
  const auto edge = [&](Point control, Point to) {
    open = true;
    return edgeCovered(cover, pen, control, to, kEdgeHalvings);
  };
  for (const PathCommand& command : path.commands) {
    const Point to = toDevice.apply(command.to);
    switch (command.verb) {
      case PathCommand::Verb::MoveTo:
        if (open && !edge(midpoint(pen, start), start)) return false;
        open = false;
        start = to;
        break;
      case PathCommand::Verb::LineTo:
        if (!edge(midpoint(pen, to), to)) return false;
        break;
      case PathCommand::Verb::QuadTo:
        if (!edge(toDevice.apply(command.control), to)) return false;
        break;
    }
    pen = to;
  }
  if (open && !edge(midpoint(pen, start), start)) return false;
  const Polygon shape = flatten(path, toDevice);
  if (!shape.complete) return false;
  return std::none_of(cover.shape.contours.begin(), cover.shape.contours.end(),
                      [&](const std::vector<Point>& contour) { return contains(shape, contour.front()); });
}

bool itemCovered(const DrawItem& item, const Transform& stageToDevice, const Cover& cover) {
  const RectF deviceBounds = stageToDevice.mapRect(item.bounds);
  if (!holds(cover.deviceBounds, deviceBounds)) return false;
  const RectF box = pixelBox(deviceBounds);
  if (holds(cover.deviceBounds, box) && polygonCovers(cover.shape, box)) return true;
  const FillDraw& fill = *fillOf(item);
  return fill.path->commands.size() <= kMostShapeCommands &&
         shapeCovered(*fill.path, stageToDevice * fill.toStage, cover);
}

}  // namespace

bool coversPixels(const Path& path, const Transform& toDevice, const RectF& box) {
  return polygonCovers(flatten(path, toDevice), box);
}

std::vector<bool> hiddenItems(const DrawList& list, const Transform& stageToDevice, const std::optional<RectF>& clip) {
  std::vector<bool> hidden(list.items.size(), false);
  const std::vector<std::size_t> starts = runStarts(list);
  const std::vector<Cover> covers = coversOf(list, starts, stageToDevice, clip);
  if (covers.empty()) return hidden;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    if (!fillOf(list.items[i]) || !meets(list.items[i].bounds, clip)) continue;
    hidden[i] = std::any_of(covers.begin(), covers.end(), [&](const Cover& cover) {
      return cover.drawnAt > i && itemCovered(list.items[i], stageToDevice, cover);
    });
  }
  // The first fill of a run lends its colour to the whole outline: it goes only with the rest.
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    if (starts[i] != i && !hidden[i]) hidden[starts[i]] = false;
  }
  return hidden;
}

}  // namespace quindra::engine
