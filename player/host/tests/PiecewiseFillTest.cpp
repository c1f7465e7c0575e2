#include "player/host/PiecewiseFill.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>
#include <limits>
#include <numbers>

namespace quindra::host {
namespace {

constexpr QSize kImageSize{160, 120};
const QColor kInk(0x12, 0x9A, 0xE4);
constexpr int kGlyphs = 72;
constexpr int kOctagonCorners = 8;

// An octagon around centre, counter-clockwise when reversed, closed.
void addOctagon(FlatContours& contours, QPointF centre, double radius, bool reversed) {
  QPolygonF& octagon = contours.polygons.emplace_back();
  for (int i = 0; i <= kOctagonCorners; ++i) {
    const int corner = reversed ? kOctagonCorners - i : i;
    const double angle = 2 * std::numbers::pi * (corner % kOctagonCorners) / kOctagonCorners + 0.3;
    octagon.append(centre + radius * QPointF(std::cos(angle), std::sin(angle)));
  }
}

// Lettering in the small: rings of "glyphs", each an octagon with an octagonal hole, at
// fractional places on a spiral, some so close that their edges share pixels.
FlatContours lettering(Qt::FillRule rule, bool holesReversed) {
  FlatContours path;
  path.rule = rule;
  for (int i = 0; i < kGlyphs; ++i) {
    const double turn = 0.37 * i;
    const double distance = 8 + 0.8 * i;
    const QPointF centre = QPointF(80, 60) + distance * QPointF(std::cos(turn), std::sin(turn));
    const double size = 2.2 + 0.05 * i;
    addOctagon(path, centre, size, false);
    addOctagon(path, centre, size / 2, holesReversed);
  }
  return path;
}

QImage filled(const FlatContours& path, const QTransform& transform, bool piecewise, bool antialiased,
              double devicePixelRatio) {
  QImage image(kImageSize * devicePixelRatio, QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, antialiased);
  painter.setClipRect(QRectF(7.5, 3.25, 140, 110));
  painter.setTransform(transform);
  if (piecewise) {
    fillPiecewise(painter, path, kInk);
  } else {
    painter.fillPath(toPainterPath(path), kInk);
  }
  return image;
}

TEST(PiecewiseFill, GivesThePixelsOfTheWholePath) {
  const struct {
    const char* what;
    FlatContours path;
    QTransform transform;
    bool antialiased;
    double devicePixelRatio;
  } cases[] = {
      {"even-odd", lettering(Qt::OddEvenFill, false), QTransform(), true, 1},
      {"non-zero, holes reversed", lettering(Qt::WindingFill, true), QTransform(), true, 1},
      {"non-zero, holes the same way round", lettering(Qt::WindingFill, false), QTransform(), true, 1},
      {"scaled by a fraction and moved", lettering(Qt::OddEvenFill, false),
       QTransform(1.37, 0, 0, 1.21, -18.3, -9.7), true, 1},
      {"rotated", lettering(Qt::OddEvenFill, false), QTransform().translate(80, 60).rotate(17).translate(-80, -60),
       true, 1},
      {"at 1.5 device pixels a pixel", lettering(Qt::OddEvenFill, false), QTransform(), true, 1.5},
      {"partly off the image", lettering(Qt::OddEvenFill, false), QTransform::fromTranslate(-61.3, 47.6), true, 1},
      {"partly off the image, at 1.25 device pixels a pixel", lettering(Qt::WindingFill, true),
       QTransform::fromTranslate(70.2, -44.9), true, 1.25},
      {"without anti-aliasing", lettering(Qt::OddEvenFill, false), QTransform(1.37, 0, 0, 1.21, -18.3, -9.7),
       false, 1},
  };
  for (const auto& c : cases) {
    const QImage whole = filled(c.path, c.transform, false, c.antialiased, c.devicePixelRatio);
    const QImage pieces = filled(c.path, c.transform, true, c.antialiased, c.devicePixelRatio);
    EXPECT_TRUE(pieces == whole) << c.what;
  }
}

TEST(PiecewiseFill, ContoursThatMeetStayInOnePieceAndTheirOrderHolds) {
  const FlatContours path = lettering(Qt::OddEvenFill, false);
  const std::vector<QPainterPath> pieces = piecesOf(path, QTransform());
  ASSERT_GT(pieces.size(), 1u);
  int elements = 0;
  for (const QPainterPath& piece : pieces) {
    EXPECT_EQ(piece.fillRule(), Qt::OddEvenFill);
    // Each glyph's hole lies within it: every piece holds whole glyphs, hole after outline.
    int contours = 0;
    for (int i = 0; i < piece.elementCount(); ++i) {
      if (piece.elementAt(i).isMoveTo()) ++contours;
    }
    EXPECT_EQ(contours % 2, 0);
    elements += piece.elementCount();
  }
  EXPECT_EQ(elements, path.pointCount());
}

// Slanted bars side by side, each a contour of many points, a gap of pixels between
// neighbours: their boxes overlap far, their pixels never meet.
FlatContours slantedBars(int bars, double gap) {
  constexpr int kPointsPerSide = 40;
  constexpr double kWidth = 2;
  constexpr double kRise = 60;
  constexpr double kRun = 40;
  FlatContours contours;
  for (int bar = 0; bar < bars; ++bar) {
    const double left = 10 + bar * (kWidth + gap);
    QPolygonF& polygon = contours.polygons.emplace_back();
    for (int i = 0; i <= kPointsPerSide; ++i) {
      const double t = static_cast<double>(i) / kPointsPerSide;
      polygon.append(QPointF(left + t * kRun, 10 + t * kRise));
    }
    for (int i = kPointsPerSide; i >= 0; --i) {
      const double t = static_cast<double>(i) / kPointsPerSide;
      polygon.append(QPointF(left + kWidth + t * kRun, 10 + t * kRise));
    }
    polygon.append(polygon.constFirst());
  }
  return contours;
}

TEST(PiecewiseFill, ContoursApartByAPixelAreFilledApartWhateverTheirBoxes) {
  constexpr int kBars = 8;
  const FlatContours apart = slantedBars(kBars, 2.5);
  EXPECT_EQ(piecesOf(apart, QTransform()).size(), static_cast<std::size_t>(kBars));
  // Closer, each bar shares a row of pixels with the next.
  const FlatContours touching = slantedBars(kBars, 0.4);
  EXPECT_EQ(piecesOf(touching, QTransform()).size(), 1u);
  for (const FlatContours& bars : {apart, touching}) {
    EXPECT_TRUE(filled(bars, QTransform(), true, true, 1) == filled(bars, QTransform(), false, true, 1));
  }
}

TEST(PiecewiseFill, ContoursStretchedOverVeryManyRowsAreFilledWhole) {
  const FlatContours bars = slantedBars(4, 3);
  const std::vector<QPainterPath> pieces = piecesOf(bars, QTransform::fromScale(1, 1e9));
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_TRUE(pieces.front() == toPainterPath(bars));
  EXPECT_EQ(piecesOf(bars, QTransform::fromScale(1, std::numeric_limits<double>::infinity())).size(), 1u);
}

TEST(PiecewiseFill, AFewContoursAreFilledWhole) {
  FlatContours few;
  addOctagon(few, {20, 20}, 5, false);
  addOctagon(few, {60, 20}, 5, false);
  const std::vector<QPainterPath> pieces = piecesOf(few, QTransform());
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_TRUE(pieces.front() == toPainterPath(few));
}

}  // namespace
}  // namespace quindra::host
