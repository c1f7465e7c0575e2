// Filling many contours through a QPainter in pieces, with the picture the painter would
// give for all of them as one path.
//
// The raster engine rasterises a path in bands of rows held in a small fixed pool, and walks
// the whole outline again for every band; a path of many scattered contours (a ring of
// lettering drawn as one shape) overflows the pool in band after band and costs many times
// its pixels. Filled in pieces that share no pixel, as small as the contours allow (a glyph
// each, as a rule), each piece fits and is walked over its own rows only.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <vector>

#include "player/host/FlatContours.h"

namespace quindra::host {

// Fills the contours as painter.fillPath would fill them as one path: the same pixels to the
// bit. A few contours, or contours that cannot be told apart, are filled whole.
void fillPiecewise(QPainter& painter, FlatContours contours, const QColor& colour);

// The pieces fillPiecewise fills, toDevice being the painter's whole transform: contours
// that may touch one device pixel stay together, directly or through others, in their own
// order; no two pieces touch one pixel. All of them as one piece when they are not worth
// splitting.
std::vector<QPainterPath> piecesOf(const FlatContours& contours, const QTransform& toDevice);

}  // namespace quindra::host
