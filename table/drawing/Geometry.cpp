#include "table/drawing/Geometry.h"

#include <algorithm>
#include <cmath>

namespace quindra::table {
namespace {

// Fine enough that the flattened contour stays within a hundredth of a pixel of glyph and
// panel curves, which is all containment tests between non-crossing contours need.
constexpr int kContainmentPiecesPerCurve = 16;

double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }

// Parameter in (0, 1) where one coordinate of a quadratic piece turns, if it does.
bool turningParameter(double from, double control, double to, double& t) {
  const double denominator = from - 2 * control + to;
  if (denominator == 0) {
    return false;
  }
  t = (from - control) / denominator;
  return t > 0 && t < 1;
}

bool polygonEncloses(const std::vector<Point>& corners, Point p) {
  bool inside = false;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Point a = corners[i];
    const Point b = corners[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
      inside = !inside;
    }
  }
  return inside;
}

bool boundsContain(const PointBounds& bounds, Point p) {
  const canvas::RectF& r = bounds.rect();
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

}  // namespace

Point pointOn(Point from, const Segment& segment, double t) {
  if (segment.kind == Segment::Kind::Line) {
    return {from.x + (segment.end.x - from.x) * t, from.y + (segment.end.y - from.y) * t};
  }
  const double u = 1 - t;
  return {u * u * from.x + 2 * u * t * segment.control.x + t * t * segment.end.x,
          u * u * from.y + 2 * u * t * segment.control.y + t * t * segment.end.y};
}

double signedArea(const Contour& contour) {
  // Twice the area, summed piece by piece: a chord's cross product, and for a curve the
  // two-thirds of its control triangle that lies between chord and curve.
  double twice = 0;
  Point from = contour.start;
  for (const Segment& segment : contour.segments) {
    if (segment.kind == Segment::Kind::Line) {
      twice += cross(from, segment.end);
    } else {
      twice += (2 * cross(from, segment.control) + 2 * cross(segment.control, segment.end) +
                cross(from, segment.end)) /
               3;
    }
    from = segment.end;
  }
  return twice / 2;
}

Contour reversed(const Contour& contour) {
  Contour result;
  if (contour.segments.empty()) {
    result.start = contour.start;
    return result;
  }
  result.start = contour.start;  // a closed contour ends where it starts
  for (std::size_t i = contour.segments.size(); i-- > 0;) {
    const Segment& segment = contour.segments[i];
    const Point segmentStart = i == 0 ? contour.start : contour.segments[i - 1].end;
    result.segments.push_back({segment.kind, segment.control, segmentStart});
  }
  return result;
}

PointBounds boundsOf(const Contour& contour) {
  PointBounds bounds;
  bounds.include(contour.start);
  Point from = contour.start;
  for (const Segment& segment : contour.segments) {
    bounds.include(segment.end);
    double t = 0;
    if (segment.kind == Segment::Kind::Quad) {
      if (turningParameter(from.x, segment.control.x, segment.end.x, t)) {
        bounds.include(pointOn(from, segment, t));
      }
      if (turningParameter(from.y, segment.control.y, segment.end.y, t)) {
        bounds.include(pointOn(from, segment, t));
      }
    }
    from = segment.end;
  }
  return bounds;
}

PointBounds boundsOf(const Drawing& drawing) {
  PointBounds bounds;
  for (const Layer& layer : drawing.layers) {
    for (const Region& region : layer.regions) {
      for (const Contour& contour : region.contours) {
        bounds.include(boundsOf(contour));
      }
    }
  }
  return bounds;
}

std::vector<Point> flattened(const Contour& contour, int piecesPerCurve) {
  std::vector<Point> corners{contour.start};
  Point from = contour.start;
  for (const Segment& segment : contour.segments) {
    if (segment.kind == Segment::Kind::Quad) {
      for (int k = 1; k < piecesPerCurve; ++k) {
        corners.push_back(pointOn(from, segment, static_cast<double>(k) / piecesPerCurve));
      }
    }
    corners.push_back(segment.end);
    from = segment.end;
  }
  return corners;
}

bool encloses(const Contour& contour, Point p) {
  return polygonEncloses(flattened(contour, kContainmentPiecesPerCurve), p);
}

std::vector<Contour> orientedFillOnLeft(std::vector<Contour> contours) {
  std::vector<std::vector<Point>> polygons;
  std::vector<PointBounds> bounds;
  for (const Contour& contour : contours) {
    polygons.push_back(flattened(contour, kContainmentPiecesPerCurve));
    bounds.push_back(boundsOf(contour));
  }
  for (std::size_t i = 0; i < contours.size(); ++i) {
    int surrounding = 0;
    const Point probe = contours[i].start;
    for (std::size_t j = 0; j < contours.size(); ++j) {
      if (j != i && boundsContain(bounds[j], probe) && polygonEncloses(polygons[j], probe)) {
        ++surrounding;
      }
    }
    const bool hole = surrounding % 2 == 1;
    const bool clockwise = signedArea(contours[i]) > 0;
    if (clockwise != hole) {
      contours[i] = reversed(contours[i]);
    }
  }
  return contours;
}

Contour transformed(const Contour& contour, const Transform& map) {
  Contour result{map.apply(contour.start), {}};
  result.segments.reserve(contour.segments.size());
  for (const Segment& segment : contour.segments) {
    result.segments.push_back({segment.kind, map.apply(segment.control), map.apply(segment.end)});
  }
  return result;
}

Drawing transformed(const Drawing& drawing, const Transform& map) {
  Drawing result = drawing;
  for (Layer& layer : result.layers) {
    for (Region& region : layer.regions) {
      for (Contour& contour : region.contours) {
        contour = transformed(contour, map);
      }
    }
  }
  return result;
}

}  // namespace quindra::table
