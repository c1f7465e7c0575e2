// A shape's path as the straight-edged contours a QPainter fills: each quadratic curve cut
// into chords that stay within a tenth of a pixel of it, the same points whichever way round
// the curve is walked, so that two fills sharing a curved edge leave no gap between them.
// The contours hold what a QPainterPath built of the same moves and lines would, at a
// fraction of the cost of building one point by point.
#pragma once

#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <span>
#include <vector>

#include "player/canvas/Canvas.h"

namespace quindra::host {

struct FlatContours {
  // Each closed, its last point its first, and of at least two distinct points.
  std::vector<QPolygonF> polygons;
  Qt::FillRule rule = Qt::OddEvenFill;

  int pointCount() const;
};

// toPainter maps the path's units to the painter's pixels, in which the chords' tolerance
// is measured. Points that are no numbers are left out, as a QPainterPath leaves them out.
FlatContours flatten(const canvas::Path& path, const QTransform& toPainter);

// The contours of indexes (all when none are given) as one path, in that order.
QPainterPath toPainterPath(const FlatContours& contours);
QPainterPath toPainterPath(const FlatContours& contours, std::span<const std::size_t> indexes);

}  // namespace quindra::host
