#include "player/host/PiecewiseFill.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

namespace quindra::host {

namespace {

// Fewer points are filled whole: they seldom overflow the pool, and splitting costs more.
constexpr int kPiecewiseElements = 512;
// How far the raster engine may move a point when it rounds it to its fixed-point grid, in
// device pixels, with room to spare.
constexpr double kRounding = 1.0 / 16;
// Rows of pixels walked per point while grouping, at most: a transform that stretches the
// contours over very many rows has them filled whole.
constexpr std::int64_t kRowsPerPoint = 16;
// Device coordinates beyond this are not grouped: their pixels would not fit the row numbers.
constexpr double kFarthest = 1e15;

// The pixels of one row that a contour may touch, columns first to last.
struct RowSpan {
  std::int64_t first = 0;
  std::int64_t last = -1;  // before first: the row holds none
  std::size_t contour = 0;
};

// The rows of pixels a contour may touch, each with its span.
struct ContourRows {
  std::int64_t top = 0;
  std::int64_t bottom = 0;
  std::size_t spans = 0;  // where its rows' spans begin
};

// std::floor for coordinates known to be finite and within range, without a library call.
std::int64_t pixelOf(double coordinate) {
  const auto truncated = static_cast<std::int64_t>(coordinate);
  return truncated - (coordinate < static_cast<double>(truncated) ? 1 : 0);
}

// Each row's span of a contour's pixels, from the leftmost to the rightmost place its edges
// cross the row: whatever it paints in a row lies between them. add() is false when the rows
// to walk would exceed the budget, or lie where no row is.
class SpanCollector {
public:
  explicit SpanCollector(std::int64_t rowBudget) : m_budget(rowBudget) {}

  bool add(const QPolygonF& polygon, const QTransform& toDevice, std::size_t contour) {
    m_points.resize(static_cast<std::size_t>(polygon.size()));
    std::transform(polygon.begin(), polygon.end(), m_points.begin(), [&](const QPointF& p) { return toDevice.map(p); });
    const auto [top, bottom] = std::minmax_element(m_points.begin(), m_points.end(),
                                                   [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    if (!(std::abs(top->y()) < kFarthest && std::abs(bottom->y()) < kFarthest)) return false;
    if (!spend(bottom->y() - top->y() + 2)) return false;
    const ContourRows rows{pixelOf(top->y() - kRounding), pixelOf(bottom->y() + kRounding), m_spans.size()};
    m_rows.push_back(rows);
    m_lefts.assign(static_cast<std::size_t>(rows.bottom - rows.top + 1), std::numeric_limits<double>::infinity());
    m_rights.assign(m_lefts.size(), -std::numeric_limits<double>::infinity());
    for (std::size_t i = 1; i < m_points.size(); ++i) {
      QPointF a = m_points[i - 1];
      QPointF b = m_points[i];
      if (a.y() > b.y()) std::swap(a, b);
      if (!(std::abs(a.x()) < kFarthest && std::abs(b.x()) < kFarthest)) return false;
      const std::int64_t firstRow = pixelOf(a.y() - kRounding);
      const std::int64_t lastRow = pixelOf(b.y() + kRounding);
      if (!spend(static_cast<double>(lastRow - firstRow + 1))) return false;
      if (firstRow == lastRow) {  // most chords of a curve: the edge's ends are its extremes
        const std::size_t at = static_cast<std::size_t>(firstRow - rows.top);
        m_lefts[at] = std::min({m_lefts[at], a.x(), b.x()});
        m_rights[at] = std::max({m_rights[at], a.x(), b.x()});
        continue;
      }
      const double slope = a.y() == b.y() ? 0 : (b.x() - a.x()) / (b.y() - a.y());
      const double xFrom = a.y() == b.y() ? std::min(a.x(), b.x()) : a.x();
      const double xTo = a.y() == b.y() ? std::max(a.x(), b.x()) : b.x();
      for (std::int64_t row = firstRow; row <= lastRow; ++row) {
        // Where the edge enters and leaves the row, its ends where they lie within it.
        const double enters = row - kRounding > a.y() ? a.x() + slope * (row - kRounding - a.y()) : xFrom;
        const double leaves = row + 1 + kRounding < b.y() ? a.x() + slope * (row + 1 + kRounding - a.y()) : xTo;
        const std::size_t at = static_cast<std::size_t>(row - rows.top);
        m_lefts[at] = std::min({m_lefts[at], enters, leaves});
        m_rights[at] = std::max({m_rights[at], enters, leaves});
      }
    }
    for (std::size_t at = 0; at < m_lefts.size(); ++at) {
      if (m_lefts[at] > m_rights[at]) {
        m_spans.push_back({0, -1, contour});
      } else {
        m_spans.push_back({pixelOf(m_lefts[at] - kRounding), pixelOf(m_rights[at] + kRounding), contour});
      }
    }
    return true;
  }

  const std::vector<ContourRows>& rows() const { return m_rows; }
  const RowSpan& span(std::size_t contour, std::int64_t row) const {
    return m_spans[m_rows[contour].spans + static_cast<std::size_t>(row - m_rows[contour].top)];
  }

private:
  bool spend(double rows) {
    if (!(rows <= static_cast<double>(m_budget))) return false;
    m_budget -= static_cast<std::int64_t>(rows);
    return true;
  }

  std::int64_t m_budget;
  std::vector<QPointF> m_points;  // device pixels
  std::vector<double> m_lefts;  // per row of the contour
  std::vector<double> m_rights;
  std::vector<ContourRows> m_rows;  // per contour
  std::vector<RowSpan> m_spans;
};

class DisjointSets {
public:
  explicit DisjointSets(std::size_t count) : m_parent(count) { std::iota(m_parent.begin(), m_parent.end(), 0); }
  std::size_t find(std::size_t i) {
    while (m_parent[i] != i) i = m_parent[i] = m_parent[m_parent[i]];
    return i;
  }
  void unite(std::size_t a, std::size_t b) { m_parent[find(a)] = find(b); }

private:
  std::vector<std::size_t> m_parent;
};

// Contours that may touch one pixel, directly or through others, form a group; no two groups
// touch one pixel. On any row of pixels a closed contour adds up to no coverage at all past
// its right end, so what a pixel gets from all the contours comes from its own group alone.
// Each group in the contours' own order; empty when grouping would cost more than it could save.
std::vector<std::vector<std::size_t>> groupsOf(const FlatContours& flat, const QTransform& toDevice) {
  SpanCollector collector(kRowsPerPoint * flat.pointCount());
  for (std::size_t i = 0; i < flat.polygons.size(); ++i) {
    if (!collector.add(flat.polygons[i], toDevice, i)) return {};
  }
  const std::vector<ContourRows>& rows = collector.rows();
  std::vector<std::size_t> byTop(rows.size());
  std::iota(byTop.begin(), byTop.end(), 0);
  std::sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) { return rows[a].top < rows[b].top; });
  // Row by row, the spans of the contours there by their first pixel: one that starts no
  // later than the farthest reach so far meets the span of that reach, and all before it
  // are joined already.
  DisjointSets sets(flat.polygons.size());
  std::vector<std::size_t> open;  // contours that reach the row
  std::vector<const RowSpan*> spans;
  auto nextTop = byTop.begin();
  std::int64_t row = byTop.empty() ? 0 : rows[byTop.front()].top;
  while (nextTop != byTop.end() || !open.empty()) {
    if (open.empty()) row = std::max(row, rows[*nextTop].top);
    for (; nextTop != byTop.end() && rows[*nextTop].top <= row; ++nextTop) open.push_back(*nextTop);
    spans.clear();
    for (const std::size_t contour : open) {
      const RowSpan& span = collector.span(contour, row);
      if (span.first <= span.last) spans.push_back(&span);
    }
    std::sort(spans.begin(), spans.end(), [](const RowSpan* a, const RowSpan* b) { return a->first < b->first; });
    const RowSpan* reach = nullptr;
    for (const RowSpan* span : spans) {
      if (reach && span->first <= reach->last) sets.unite(span->contour, reach->contour);
      if (!reach || span->last > reach->last) reach = span;
    }
    std::erase_if(open, [&](std::size_t contour) { return rows[contour].bottom <= row; });
    ++row;
  }
  std::vector<std::vector<std::size_t>> groups;
  std::vector<std::size_t> groupOfRoot(flat.polygons.size(), flat.polygons.size());
  for (std::size_t i = 0; i < flat.polygons.size(); ++i) {
    std::size_t& group = groupOfRoot[sets.find(i)];
    if (group == flat.polygons.size()) {
      group = groups.size();
      groups.emplace_back();
    }
    groups[group].push_back(i);
  }
  return groups;
}

}  // namespace

std::vector<QPainterPath> piecesOf(const FlatContours& flat, const QTransform& toDevice) {
  if (flat.pointCount() < kPiecewiseElements) return {toPainterPath(flat)};
  const std::vector<std::vector<std::size_t>> groups = groupsOf(flat, toDevice);
  if (groups.size() < 2) return {toPainterPath(flat)};
  std::vector<QPainterPath> pieces;
  pieces.reserve(groups.size());
  for (const std::vector<std::size_t>& group : groups) pieces.push_back(toPainterPath(flat, group));
  return pieces;
}

void fillPiecewise(QPainter& painter, FlatContours contours, const QColor& colour) {
  const QTransform toDevice = painter.deviceTransform();
  // A contour wholly off the image gives none of its pixels anything: in each row it crosses,
  // it adds up to nothing past its right end. On a view of a few rows of a frame, most of a
  // large fill's contours are off it, and need not be grouped nor walked.
  const QPaintDevice* const device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  if (device && device->devType() == QInternal::Image && contours.polygons.size() > 1) {
    const QRectF image = QRectF(0, 0, device->width(), device->height()).adjusted(-kRounding, -kRounding, kRounding,
                                                                                  kRounding);
    std::erase_if(contours.polygons,
                  [&](const QPolygonF& polygon) { return !toDevice.mapRect(polygon.boundingRect()).intersects(image); });
  }
  for (const QPainterPath& piece : piecesOf(contours, toDevice)) painter.fillPath(piece, colour);
}

}  // namespace quindra::host
