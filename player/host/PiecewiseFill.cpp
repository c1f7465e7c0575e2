#include "player/host/PiecewiseFill.h"

#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <numeric>
#include <vector>

namespace quindra::host {

namespace {

// Smaller paths are filled whole: they seldom overflow the pool, and splitting costs more.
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
  int begin = 0;  // element indexes
  int end = 0;
  QRectF box;  // device pixels, widened by the gap
};

// Empty when the path holds curves.
std::vector<Contour> contoursOf(const QPainterPath& path, const QTransform& toDevice) {
  std::vector<Contour> contours;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  const auto close = [&](int end) {
    if (contours.empty()) return;
    contours.back().end = end;
    contours.back().box = QRectF(QPointF(left, top), QPointF(right, bottom))
                              .adjusted(-kContourGap, -kContourGap, kContourGap, kContourGap);
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element element = path.elementAt(i);
    if (element.isCurveTo() || element.type == QPainterPath::CurveToDataElement) return {};
    const QPointF point = toDevice.map(QPointF(element.x, element.y));
    if (element.isMoveTo() || contours.empty()) {
      close(i);
      contours.push_back({i, i, {}});
      left = right = point.x();
      top = bottom = point.y();
      continue;
    }
    left = std::min(left, point.x());
    right = std::max(right, point.x());
    top = std::min(top, point.y());
    bottom = std::max(bottom, point.y());
  }
  close(path.elementCount());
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

std::vector<QPainterPath> piecesOf(const QPainterPath& path, const QTransform& toDevice) {
  if (path.elementCount() < kPiecewiseElements) return {path};
  const std::vector<Contour> contours = contoursOf(path, toDevice);
  const std::vector<std::vector<std::size_t>> groups = groupsOf(contours);
  if (groups.size() < 2) return {path};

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
    std::sort(piece.begin(), piece.end());  // in the path's own order
    QPainterPath& part = pieces.emplace_back();
    part.setFillRule(path.fillRule());
    for (const std::size_t i : piece) {
      for (int e = contours[i].begin; e < contours[i].end; ++e) {
        const QPainterPath::Element element = path.elementAt(e);
        if (e == contours[i].begin) {
          part.moveTo(element.x, element.y);
        } else {
          part.lineTo(element.x, element.y);
        }
      }
    }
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

void fillPiecewise(QPainter& painter, const QPainterPath& path, const QColor& colour) {
  if (path.elementCount() < kPiecewiseElements) {
    painter.fillPath(path, colour);  // without copying it
    return;
  }
  for (const QPainterPath& piece : piecesOf(path, painter.deviceTransform())) painter.fillPath(piece, colour);
}

}  // namespace quindra::host
