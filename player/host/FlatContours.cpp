#include "player/host/FlatContours.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quindra::host {

namespace {

// Chords stay within kFlatness pixels of the curve; the cap bounds the work for a
// hostile transform.
constexpr double kFlatness = 0.1;
constexpr int kMostChordsPerCurve = 256;
// Beyond this a coordinate is taken for no number, as a QPainterPath takes it.
constexpr double kLargestCoordinate = 1e128;

bool isValid(const QPointF& p) {
  const auto valid = [](double c) { return std::isfinite(c) && std::abs(c) < kLargestCoordinate; };
  return valid(p.x()) && valid(p.y());
}

int chordsFor(const QPointF& from, const QPointF& control, const QPointF& to, const QTransform& toPainter) {
  const QPointF bend = from - 2 * control + to;
  const QPointF painterBend(toPainter.m11() * bend.x() + toPainter.m21() * bend.y(),
                            toPainter.m12() * bend.x() + toPainter.m22() * bend.y());
  const double chords = canvas::chordsWithin(std::hypot(painterBend.x(), painterBend.y()), kFlatness);
  if (!(chords >= 1)) return 1;  // straight, or not a number
  return static_cast<int>(std::min<double>(chords, kMostChordsPerCurve));
}

// Contours as a QPainterPath would gather them from its moveTo, lineTo and closeSubpath: a
// line needs no move before it (it starts where the last contour started, or at the origin),
// a move after a lone move replaces it, a point equal to the last one is dropped, and a
// contour is closed by a line back to its start unless its end is that start but for
// rounding, which then becomes the start exactly.
class ContourBuilder {
public:
  void moveTo(const QPointF& p) {
    close();
    if (isValid(p)) m_contour.assign(1, p);
  }
  void lineTo(const QPointF& p) {
    if (!isValid(p)) return;
    if (m_contour.empty()) m_contour.assign(1, m_start);
    if (p == m_contour.back()) return;
    m_contour.push_back(p);
  }
  QPointF position() const { return m_contour.empty() ? m_start : m_contour.back(); }
  void close() {
    if (m_contour.empty()) return;
    m_start = m_contour.front();
    if (m_contour.size() >= 2) {
      QPointF& end = m_contour.back();
      if (end.x() != m_start.x() || end.y() != m_start.y()) {
        if (qFuzzyCompare(end.x(), m_start.x()) && qFuzzyCompare(end.y(), m_start.y())) {
          end = m_start;
        } else {
          m_contour.push_back(m_start);
        }
      }
      m_polygons.emplace_back(m_contour.begin(), m_contour.end());
    }
    m_contour.clear();  // keeping its room for the next
  }
  std::vector<QPolygonF> take() {
    close();
    return std::move(m_polygons);
  }

private:
  std::vector<QPolygonF> m_polygons;
  std::vector<QPointF> m_contour;
  QPointF m_start;
};

}  // namespace

int FlatContours::pointCount() const {
  return std::accumulate(polygons.begin(), polygons.end(), 0,
                         [](int sum, const QPolygonF& polygon) { return sum + static_cast<int>(polygon.size()); });
}

FlatContours flatten(const canvas::Path& path, const QTransform& toPainter) {
  ContourBuilder builder;
  for (const canvas::PathCommand& command : path.commands) {
    const QPointF to(command.to.x, command.to.y);
    switch (command.verb) {
      case canvas::PathCommand::Verb::MoveTo:
        builder.moveTo(to);
        break;
      case canvas::PathCommand::Verb::LineTo:
        builder.lineTo(to);
        break;
      case canvas::PathCommand::Verb::QuadTo: {
        const QPointF from = builder.position();
        const QPointF control(command.control.x, command.control.y);
        const int chords = chordsFor(from, control, to, toPainter);
        for (int i = 1; i < chords; ++i) {
          // The two end terms are summed first: reversed, the curve gives the same sums bit for bit.
          const double b = static_cast<double>(i) / chords;
          const double a = static_cast<double>(chords - i) / chords;
          builder.lineTo((a * a * from + b * b * to) + 2 * a * b * control);
        }
        builder.lineTo(to);
        break;
      }
    }
  }
  return {builder.take(), path.rule == canvas::FillRule::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill};
}

QPainterPath toPainterPath(const FlatContours& contours, std::span<const std::size_t> indexes) {
  QPainterPath path;
  path.setFillRule(contours.rule);
  int points = 0;
  for (const std::size_t i : indexes) points += static_cast<int>(contours.polygons[i].size());
  path.reserve(points);
  for (const std::size_t i : indexes) path.addPolygon(contours.polygons[i]);
  return path;
}

QPainterPath toPainterPath(const FlatContours& contours) {
  QPainterPath path;
  path.setFillRule(contours.rule);
  path.reserve(contours.pointCount());
  for (const QPolygonF& polygon : contours.polygons) path.addPolygon(polygon);
  return path;
}

}  // namespace quindra::host
