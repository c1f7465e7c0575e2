#include "player/host/FlatContours.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace quindra::host {
namespace {

using Verb = canvas::PathCommand::Verb;

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kTolerance = 0.1;  // pixels a chord may stray from its curve
constexpr std::size_t kElementText = 96;

canvas::PathCommand move(double x, double y) { return {Verb::MoveTo, {x, y}, {}}; }
canvas::PathCommand line(double x, double y) { return {Verb::LineTo, {x, y}, {}}; }
canvas::PathCommand quad(double cx, double cy, double x, double y) { return {Verb::QuadTo, {x, y}, {cx, cy}}; }

canvas::Path pathOf(std::vector<canvas::PathCommand> commands) { return {std::move(commands), canvas::FillRule::EvenOdd, {}}; }

// The same moves and lines given to a QPainterPath, each contour closed before the next move.
QPainterPath builtMoveByMove(const canvas::Path& path) {
  QPainterPath out;
  for (const canvas::PathCommand& command : path.commands) {
    const QPointF to(command.to.x, command.to.y);
    if (command.verb == Verb::MoveTo) {
      out.closeSubpath();
      out.moveTo(to);
    } else {
      out.lineTo(to);
    }
  }
  out.closeSubpath();
  return out;
}

// Every element, each coordinate to the bit; a lone move at the end adds nothing to a fill.
std::string elementsOf(const QPainterPath& path) {
  std::string text;
  int count = path.elementCount();
  if (count > 0 && path.elementAt(count - 1).isMoveTo()) --count;
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element element = path.elementAt(i);
    std::array<char, kElementText> line{};
    std::snprintf(line.data(), line.size(), "%s %a %a\n", element.isMoveTo() ? "M" : "L", element.x, element.y);
    text += line.data();
  }
  return text;
}

TEST(FlatContours, HoldWhatAPainterPathBuiltMoveByMoveHolds) {
  const struct {
    const char* what;
    canvas::Path path;
  } cases[] = {
      {"two contours", pathOf({move(0, 0), line(10, 0), line(10, 10), move(20, 0), line(30, 0), line(20, 5)})},
      {"a contour that returns to its start", pathOf({move(0, 0), line(10, 0), line(5, 5), line(0, 0)})},
      {"its end the start but for rounding", pathOf({move(1, 1), line(10, 1), line(5, 5), line(1 + 1e-14, 1)})},
      {"a line before any move", pathOf({line(10, 0), line(10, 10), move(20, 20), line(30, 20), line(30, 30)})},
      {"a move after a lone move", pathOf({move(5, 5), move(0, 0), line(10, 0), line(10, 10)})},
      {"a point repeated", pathOf({move(0, 0), line(10, 0), line(10, 0), line(10, 10)})},
      {"a point that is no number", pathOf({move(0, 0), line(kNoNumber, 3), line(10, 0), line(10, 10)})},
      {"a move that is no number", pathOf({move(2, 2), line(10, 2), line(10, 10), move(kNoNumber, 0), line(4, 8)})},
      {"a coordinate out of all range", pathOf({move(0, 0), line(1e200, 0), line(10, 0), line(10, 10)})},
      {"a lone move at the end", pathOf({move(0, 0), line(10, 0), line(10, 10), move(40, 40)})},
      {"nothing", pathOf({})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(elementsOf(toPainterPath(flatten(c.path, QTransform()))), elementsOf(builtMoveByMove(c.path))) << c.what;
  }
}

TEST(FlatContours, KeepTheFillRuleAndCloseEveryContour) {
  canvas::Path path = pathOf({move(0, 0), line(10, 0), line(10, 10), move(20, 0), line(30, 0), line(30, 0)});
  path.rule = canvas::FillRule::NonZero;
  const FlatContours contours = flatten(path, QTransform());
  EXPECT_EQ(contours.rule, Qt::WindingFill);
  ASSERT_EQ(contours.polygons.size(), 2u);
  for (const QPolygonF& polygon : contours.polygons) EXPECT_EQ(polygon.constFirst(), polygon.constLast());
  EXPECT_EQ(contours.pointCount(), 4 + 3);
}

// The point of the curve from - control - to at parameter t.
QPointF onCurve(QPointF from, QPointF control, QPointF to, double t) {
  return (1 - t) * (1 - t) * from + 2 * (1 - t) * t * control + t * t * to;
}

double distanceToChord(QPointF p, QPointF a, QPointF b) {
  const QPointF along = b - a;
  const double length = std::hypot(along.x(), along.y());
  const QPointF off = p - a;
  return std::abs(along.x() * off.y() - along.y() * off.x()) / length;
}

TEST(FlatContours, ChordsStayWithinATenthOfAPixelOfTheCurveOnThePainter) {
  const QPointF from(0, 0);
  const QPointF control(50, 80);
  const QPointF to(100, 0);
  for (const double scale : {0.5, 1.0, 3.0}) {
    const QTransform toPainter = QTransform::fromScale(scale, scale);
    const FlatContours contours =
        flatten(pathOf({move(from.x(), from.y()), quad(control.x(), control.y(), to.x(), to.y())}), toPainter);
    ASSERT_EQ(contours.polygons.size(), 1u);
    const QPolygonF chords = toPainter.map(contours.polygons.front());
    ASSERT_GT(chords.size(), 3) << scale;
    // Between two chord ends the curve bends furthest from the chord at the middle parameter.
    const int count = static_cast<int>(chords.size()) - 2;  // chords along the curve
    for (int i = 0; i < count; ++i) {
      const QPointF middle = toPainter.map(onCurve(from, control, to, (i + 0.5) / count));
      EXPECT_LE(distanceToChord(middle, chords[i], chords[i + 1]), kTolerance) << scale << " chord " << i;
    }
    EXPECT_EQ(chords.constLast(), chords.constFirst());
  }
}

TEST(FlatContours, ACurveWalkedBackwardsGivesTheSamePoints) {
  const FlatContours forwards = flatten(pathOf({move(3.3, 7.1), quad(41.7, 90.2, 88.9, 12.6)}), QTransform());
  const FlatContours backwards = flatten(pathOf({move(88.9, 12.6), quad(41.7, 90.2, 3.3, 7.1)}), QTransform());
  ASSERT_EQ(forwards.polygons.size(), 1u);
  ASSERT_EQ(backwards.polygons.size(), 1u);
  QPolygonF reversed = backwards.polygons.front();
  reversed.removeLast();  // the closing line
  std::reverse(reversed.begin(), reversed.end());
  QPolygonF along = forwards.polygons.front();
  along.removeLast();
  ASSERT_EQ(along.size(), reversed.size());
  for (qsizetype i = 0; i < along.size(); ++i) {
    EXPECT_EQ(along[i].x(), reversed[i].x()) << i;
    EXPECT_EQ(along[i].y(), reversed[i].y()) << i;
  }
}

}  // namespace
}  // namespace quindra::host
