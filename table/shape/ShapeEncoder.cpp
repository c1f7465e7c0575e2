#include "table/shape/ShapeEncoder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "table/drawing/Geometry.h"
#include "table/shape/OutlineSimplifier.h"

namespace quindra::table {
namespace {

constexpr std::uint32_t kGlyphFill = 1;
// How far (in stored units: twips, or em units for glyphs) a simplified outline may stray.
constexpr double kOutlineTolerance = 1;

struct TwipPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const TwipPoint&) const = default;
};

std::vector<swf::FillStyle> solidFills(const std::vector<swf::Rgb>& colours) {
  std::vector<swf::FillStyle> fills;
  for (const swf::Rgb colour : colours) {
    swf::FillStyle fill;
    fill.type = swf::FillStyle::Type::Solid;
    fill.color = {colour.r, colour.g, colour.b};
    fills.push_back(fill);
  }
  return fills;
}

class RecordWriter {
public:
  explicit RecordWriter(double scale) : m_scale(scale) {}

  void startLayer(const std::vector<swf::Rgb>& fills) {
    swf::StyleChange change;
    change.newStyles = swf::NewStyles{solidFills(fills), {}};
    m_records.push_back(std::move(change));
    m_fill.reset();  // indexes now count in the new list
  }

  void contour(const Contour& contour, std::uint32_t fill) {
    const TwipPoint start = toTwips(contour.start);
    std::vector<swf::ShapeRecord> edges;
    Contour stored{toPoint(start), {}};
    TwipPoint pen = start;
    for (const Segment& segment : contour.segments) {
      const TwipPoint end = toTwips(segment.end);
      if (segment.kind == Segment::Kind::Line) {
        if (end == pen) {
          continue;
        }
        edges.push_back(swf::StraightEdge{delta(end.x, pen.x), delta(end.y, pen.y)});
        stored.segments.push_back({Segment::Kind::Line, {}, toPoint(end)});
      } else {
        const TwipPoint control = toTwips(segment.control);
        if (end == pen && control == pen) {
          continue;
        }
        edges.push_back(swf::CurvedEdge{delta(control.x, pen.x), delta(control.y, pen.y),
                                         delta(end.x, control.x), delta(end.y, control.y)});
        stored.segments.push_back({Segment::Kind::Quad, toPoint(control), toPoint(end)});
      }
      pen = end;
    }
    if (edges.empty()) {
      return;  // smaller than a twip: nothing to draw
    }
    swf::StyleChange move;
    move.moveTo = swf::MoveTo{start.x, start.y};
    if (m_fill != fill) {
      move.fillStyle0 = fill;
      m_fill = fill;
    }
    m_records.push_back(std::move(move));
    m_records.insert(m_records.end(), edges.begin(), edges.end());
    m_bounds.include(boundsOf(stored));
  }

  swf::Rect bounds() const {
    if (m_bounds.isEmpty()) {
      return {};
    }
    return {static_cast<std::int32_t>(std::floor(m_bounds.rect().left)),
            static_cast<std::int32_t>(std::ceil(m_bounds.rect().right)),
            static_cast<std::int32_t>(std::floor(m_bounds.rect().top)),
            static_cast<std::int32_t>(std::ceil(m_bounds.rect().bottom))};
  }

  std::vector<swf::ShapeRecord> takeRecords() { return std::move(m_records); }

private:
  TwipPoint toTwips(Point p) const {
    return {static_cast<std::int32_t>(std::lround(p.x * m_scale)),
            static_cast<std::int32_t>(std::lround(p.y * m_scale))};
  }

  static Point toPoint(TwipPoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

  static std::int32_t delta(std::int32_t to, std::int32_t from) {
    const std::int32_t d = to - from;
    if (d > kMaxEdgeDelta || d < -kMaxEdgeDelta) {
      throw std::range_error("an edge of " + std::to_string(d) +
                             " twips is longer than a shape record holds");
    }
    return d;
  }

  double m_scale;
  std::vector<swf::ShapeRecord> m_records;
  std::optional<std::uint32_t> m_fill;
  PointBounds m_bounds;
};

std::uint32_t fillIndex(std::vector<swf::Rgb>& fills, swf::Rgb colour) {
  const auto found = std::find(fills.begin(), fills.end(), colour);
  if (found != fills.end()) {
    return static_cast<std::uint32_t>(found - fills.begin()) + 1;
  }
  fills.push_back(colour);
  return static_cast<std::uint32_t>(fills.size());
}

}  // namespace

swf::DefineShape encodeShape(const Drawing& drawing, std::uint16_t shapeId,
                             double unitsPerSourceUnit) {
  const Transform toStoredUnits = Transform::scaling(unitsPerSourceUnit, unitsPerSourceUnit);
  RecordWriter writer(1);
  swf::DefineShape shape;
  shape.kind = swf::DefineShape::Kind::Shape2;
  shape.shapeId = shapeId;
  for (std::size_t l = 0; l < drawing.layers.size(); ++l) {
    const Layer& layer = drawing.layers[l];
    std::vector<swf::Rgb> fills;
    for (const Region& region : layer.regions) {
      fillIndex(fills, region.colour);
    }
    if (l == 0) {
      shape.fillStyles = solidFills(fills);
    } else {
      writer.startLayer(fills);
    }
    for (const Region& region : layer.regions) {
      const std::uint32_t fill = fillIndex(fills, region.colour);
      for (const Contour& contour : orientedFillOnLeft(region.contours)) {
        writer.contour(simplified(transformed(contour, toStoredUnits), kOutlineTolerance), fill);
      }
    }
  }
  shape.bounds = writer.bounds();
  shape.records = writer.takeRecords();
  return shape;
}

std::vector<swf::ShapeRecord> encodeGlyph(const std::vector<Contour>& contours) {
  RecordWriter writer(1);
  for (const Contour& contour : orientedFillOnLeft(contours)) {
    writer.contour(simplified(contour, kOutlineTolerance), kGlyphFill);
  }
  return writer.takeRecords();
}

}  // namespace quindra::table
