// Measures and transforms of contours: points on pieces, signed area, bounds, containment,
// affine maps and the orientation that puts a region's fill on the left of travel.
#pragma once

#include <vector>

#include "table/drawing/Drawing.h"

namespace quindra::table {

using canvas::PointBounds;
using canvas::Transform;

Point pointOn(Point from, const Segment& segment, double t);

// Positive when the contour runs clockwise on screen, where y grows downwards.
double signedArea(const Contour& contour);

Contour reversed(const Contour& contour);

// Exact bounds, curve extremes included.
PointBounds boundsOf(const Contour& contour);
PointBounds boundsOf(const Drawing& drawing);

// Corners of the contour with each curve cut into straight pieces.
std::vector<Point> flattened(const Contour& contour, int piecesPerCurve);

// Whether `p` lies inside the contour (even-odd rule on the flattened contour).
bool encloses(const Contour& contour, Point p);

// Returns the contours turned so that the filled side is on the left of travel: boundaries
// counter-clockwise on screen, holes (contours inside an odd number of others) clockwise.
std::vector<Contour> orientedFillOnLeft(std::vector<Contour> contours);

Contour transformed(const Contour& contour, const Transform& map);
Drawing transformed(const Drawing& drawing, const Transform& map);

}  // namespace quindra::table
