#include "player/host/PiecewiseFill.h"

#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <numeric>
#include <vector>

namespace quindra::host {

namespace {

// Fewer points are filled whole: they seldom overflow the pool, and splitting costs more.
constexpr int kPiecewiseElements = 512;
// The rows of device pixels one piece spans at most, unless a single group is taller.
constexpr double kPieceRows = 16;
// Contours whose boxes lie this far apart, in device pixels, share no pixel: an edge touches
// only the pixels it passes through, and the engine moves a point by far less when it rounds
// it to its fixed-point grid.
constexpr double kContourGap = 1;
// Box comparisons allowed per contour while grouping; beyond it the path is filled whole.
constexpr std::size_t kComparisonsPerContour = 64;

struct Contour {
  QRectF box;  // device pixels, widened by the gap
};

std::vector<Contour> contoursOf(const FlatContours& flat, const QTransform& toDevice) {
  std::vector<Contour> contours;
  contours.reserve(flat.polygons.size());
  for (const QPolygonF& polygon : flat.polygons) {
    const QPointF first = toDevice.map(polygon.constFirst());
    double left = first.x();
    double right = first.x();
    double top = first.y();
    double bottom = first.y();
    for (const QPointF& p : polygon) {
      const QPointF point = toDevice.map(p);
      left = std::min(left, point.x());
      right = std::max(right, point.x());
      top = std::min(top, point.y());
      bottom = std::max(bottom, point.y());
    }
    contours.push_back({QRectF(QPointF(left, top), QPointF(right, bottom))
                            .adjusted(-kContourGap, -kContourGap, kContourGap, kContourGap)});
  }
  return contours;
}

bool rowsMeet(const QRectF& a, const QRectF& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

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

// Contours whose boxes meet, directly or through others, form a group; no two groups have
// boxes that meet. On any row of pixels a closed contour adds up to no coverage at all past
// its right end, so what a pixel gets from the whole path comes from its own group alone.
// Empty when grouping would cost more than it could save.
std::vector<std::vector<std::size_t>> groupsOf(const std::vector<Contour>& contours) {
  std::vector<std::size_t> byLeft(contours.size());
  std::iota(byLeft.begin(), byLeft.end(), 0);
  std::sort(byLeft.begin(), byLeft.end(),
            [&](std::size_t a, std::size_t b) { return contours[a].box.left() < contours[b].box.left(); });
  DisjointSets sets(contours.size());
  std::vector<std::size_t> open;  // boxes that may still reach the ones to come
  std::size_t comparisons = 0;
  const std::size_t budget = kComparisonsPerContour * contours.size();
  for (const std::size_t next : byLeft) {
    const QRectF& box = contours[next].box;
    std::erase_if(open, [&](std::size_t i) { return contours[i].box.right() < box.left(); });
    comparisons += open.size();
    if (comparisons > budget) return {};
    for (const std::size_t i : open) {
      if (rowsMeet(contours[i].box, box)) sets.unite(i, next);
    }
    open.push_back(next);
  }
  std::vector<std::vector<std::size_t>> groups;
  std::vector<std::size_t> groupOfRoot(contours.size(), contours.size());
  for (std::size_t i = 0; i < contours.size(); ++i) {
    std::size_t& group = groupOfRoot[sets.find(i)];
    if (group == contours.size()) {
      group = groups.size();
      groups.emplace_back();
    }
    groups[group].push_back(i);
  }
  return groups;
}

QRectF boxOf(const std::vector<Contour>& contours, const std::vector<std::size_t>& group) {
  QRectF box = contours[group.front()].box;
  for (const std::size_t i : group) box |= contours[i].box;
  return box;
}

}  // namespace

std::vector<QPainterPath> piecesOf(const FlatContours& flat, const QTransform& toDevice) {
  if (flat.pointCount() < kPiecewiseElements) return {toPainterPath(flat)};
  const std::vector<Contour> contours = contoursOf(flat, toDevice);
  const std::vector<std::vector<std::size_t>> groups = groupsOf(contours);
  if (groups.size() < 2) return {toPainterPath(flat)};

  struct Group {
    QRectF box;
    const std::vector<std::size_t>* contours;
  };
  std::vector<Group> byTop;
  for (const std::vector<std::size_t>& group : groups) byTop.push_back({boxOf(contours, group), &group});
  std::sort(byTop.begin(), byTop.end(), [](const Group& a, const Group& b) { return a.box.top() < b.box.top(); });

  std::vector<QPainterPath> pieces;
  std::vector<std::size_t> piece;  // contour indexes
  const auto endPiece = [&] {
    std::sort(piece.begin(), piece.end());  // in the contours' own order
    pieces.push_back(toPainterPath(flat, piece));
    piece.clear();
  };
  double pieceTop = 0;
  for (const Group& group : byTop) {
    if (!piece.empty() && group.box.bottom() - pieceTop > kPieceRows) endPiece();
    if (piece.empty()) pieceTop = group.box.top();
    piece.insert(piece.end(), group.contours->begin(), group.contours->end());
  }
  endPiece();
  return pieces;
}

void fillPiecewise(QPainter& painter, const FlatContours& contours, const QColor& colour) {
  for (const QPainterPath& piece : piecesOf(contours, painter.deviceTransform())) painter.fillPath(piece, colour);
}

}  // namespace quindra::host
