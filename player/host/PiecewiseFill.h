// Filling a polygon path of many contours through a QPainter in pieces, with the picture
// the painter would give for the whole path.
//
// The raster engine rasterises a path in bands of rows held in a small fixed pool, and walks
// the whole outline again for every band; a path of many scattered contours (a ring of
// lettering drawn as one shape) overflows the pool in band after band and costs many times
// its pixels. Filled in pieces of nearby rows, each piece fits and is walked over its own
// rows only.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <vector>

namespace quindra::host {

// Fills path as painter.fillPath would: the same pixels to the bit. A small path, one with
// curves (the canvas hands over its curves flattened), or one whose contours cannot be told
// apart, is filled whole.
void fillPiecewise(QPainter& painter, const QPainterPath& path, const QColor& colour);

// The pieces fillPiecewise fills, toDevice being the painter's whole transform: contours
// that lie near one another stay together, each piece spans a few rows of device pixels
// where its contours allow, and the path's own order holds within a piece. The path alone
// when it is not worth splitting.
std::vector<QPainterPath> piecesOf(const QPainterPath& path, const QTransform& toDevice);

}  // namespace quindra::host
