#include "player/host/BandPainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "player/host/CanvasRecord.h"
#include "player/host/QPainterCanvas.h"
#include "player/host/StageMapping.h"

namespace quindra::host {
namespace {

using canvas::Path;
using canvas::PathCommand;
using Verb = canvas::PathCommand::Verb;

constexpr canvas::Color kPink{0xFB, 0xE4, 0xE0, 255};
constexpr canvas::Color kBlue{0x00, 0x66, 0xFF, 255};
constexpr canvas::Color kTeal{0x34, 0xAA, 0xCD, 255};
constexpr canvas::Color kInk{0x20, 0x20, 0x40, 255};
constexpr canvas::Color kVeil{0xFF, 0xFF, 0xFF, 128};
constexpr double kTwips = 20;
const canvas::Transform kTwipsToStage = canvas::Transform::scaling(1 / kTwips, 1 / kTwips);

PathCommand move(double x, double y) { return {Verb::MoveTo, {x * kTwips, y * kTwips}, {}}; }
PathCommand line(double x, double y) { return {Verb::LineTo, {x * kTwips, y * kTwips}, {}}; }
PathCommand quad(double cx, double cy, double x, double y) {
  return {Verb::QuadTo, {x * kTwips, y * kTwips}, {cx * kTwips, cy * kTwips}};
}
Path path(std::vector<PathCommand> commands) { return Path{std::move(commands), canvas::FillRule::EvenOdd, {}}; }

// What a frame of the movie holds, on a stage of 550 x 600: the stage clipped and cleared to
// its colour, a disc of curves over many rows, a thin turned bar, regions meeting along a
// shared edge, a translucent veil and a table of small texts, all with anti-aliased edges
// that cross rows between bands.
void drawScene(canvas::Canvas& canvas, const canvas::RectF& stageClip) {
  canvas.pushClip(stageClip);
  canvas.clear(kPink);
  const Path disc = path({move(210, 20), quad(400, 20, 400, 200), quad(400, 390, 210, 390), quad(15, 390, 15, 200),
                          quad(15, 20, 210, 20), move(210, 60), quad(60, 60, 60, 200), quad(60, 340, 210, 340),
                          quad(360, 340, 360, 200), quad(360, 60, 210, 60)});
  canvas.fillPath(disc, kBlue, kTwipsToStage);
  const Path bar = path({move(0, 0), line(380, 0), line(380, 3.5), line(0, 3.5)});
  canvas.fillPath(bar, kInk, canvas::Transform::translation(20.25, 40.6) * canvas::Transform::rotation(0.7) *
                                 kTwipsToStage);
  const Path left = path({move(230.5, 150.2), line(300.3, 150.2), line(300.3, 380.7), line(230.5, 380.7)});
  const Path right = path({move(300.3, 150.2), line(470.1, 150.2), line(470.1, 380.7), line(300.3, 380.7)});
  const Path outline = path({move(230.5, 150.2), line(470.1, 150.2), line(470.1, 380.7), line(230.5, 380.7)});
  const std::vector<canvas::RegionFill> regions = {{&left, kTeal}, {&right, kInk}};
  canvas.fillRegions(regions, outline, kTwipsToStage);
  canvas.fillPath(path({move(5, 70.4), line(545, 76.9), line(545, 81.3), line(5, 89.1)}), kVeil, kTwipsToStage);
  // Digits as in a table's cells: small, scaled, at every sixteenth of the stage.
  constexpr int kCells = 16;
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      canvas::TextRun run;
      run.text = std::to_string((row + 1) * (column + 1));
      run.fontName = "Arial";
      run.size = 320;
      run.color = kInk;
      run.box = {0, 0, 642, 451};
      const canvas::Transform place{0.0375, 0, 0, 0.0375, 7.662 + 33.7 * column, 1.4125 + 24.9 * row};
      canvas.drawText(run, place);
    }
  }
  // And a readout's line under them, in larger digits.
  for (const auto& [text, x] : {std::pair{"5", 165.9}, std::pair{"8", 238.45}, std::pair{"40", 311.4}}) {
    canvas::TextRun run;
    run.text = text;
    run.fontName = "Arial";
    run.size = 760;
    run.color = kInk;
    run.box = {0, 0, 850, 849};
    canvas.drawText(run, canvas::Transform{0.05, 0, 0, 0.05, x, 532.85});
  }
  canvas.popClip();
}

struct Picture {
  QSize widget;
  double devicePixelRatio;
  int bands;
  bool antialiased;
};

// Named by its fields: printed as raw bytes, the padding between them would be read unset.
void PrintTo(const Picture& picture, std::ostream* out) {
  *out << picture.widget.width() << " x " << picture.widget.height() << " at " << picture.devicePixelRatio << ", "
       << picture.bands << " bands, " << (picture.antialiased ? "smoothed" : "unsmoothed");
}

class BandPainterTest : public ::testing::TestWithParam<Picture> {
protected:
  // The scene shown whole in the widget at the ratio, as the control shows a stage, painted
  // through one canvas over the image, or recorded and replayed in bands.
  static QImage painted(const Picture& picture, bool inBands) {
    const double ratio = picture.devicePixelRatio;
    const QSize devicePixels(static_cast<int>(std::ceil(picture.widget.width() * ratio)),
                             static_cast<int>(std::ceil(picture.widget.height() * ratio)));
    QImage image(devicePixels, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    image.setDevicePixelRatio(ratio);
    const StageMapping mapping = showAll(QRectF(0, 0, 550, 600), QSizeF(picture.widget), ratio);
    const QRectF area(QPointF(0, 0), QSizeF(devicePixels) / ratio);
    const QRectF stageArea = mapping.toStage(area);
    const canvas::RectF stageClip{stageArea.left(), stageArea.top(), stageArea.right(), stageArea.bottom()};
    QPainter painter(&image);
    if (!inBands) {
      QPainterCanvas canvas(painter, mapping.stageToWidget(), area, picture.antialiased);
      drawScene(canvas, stageClip);
      return image;
    }
    const std::optional<BandTarget> target = bandTarget(painter);
    if (!target) return {};
    const QTransform stageToDevice = mapping.stageToWidget() * target->painterToDevice;
    CanvasRecord record({stageToDevice.m11(), stageToDevice.m12(), stageToDevice.m21(), stageToDevice.m22(),
                         stageToDevice.dx(), stageToDevice.dy()});
    drawScene(record, stageClip);
    BandPainter bandPainter(picture.bands);
    bandPainter.paint(*target, record, mapping.stageToWidget(), area, picture.antialiased, picture.bands);
    return image;
  }
};

TEST_P(BandPainterTest, PaintsEveryPixelAsOneCanvasOverTheWholeImage) {
  const QImage whole = painted(GetParam(), false);
  const QImage banded = painted(GetParam(), true);
  ASSERT_FALSE(banded.isNull());
  ASSERT_EQ(whole.size(), banded.size());
  int differing = 0;
  QPoint first;
  for (int y = 0; y < whole.height(); ++y) {
    for (int x = 0; x < whole.width(); ++x) {
      if (whole.pixel(x, y) == banded.pixel(x, y)) continue;
      if (differing++ == 0) first = {x, y};
    }
  }
  EXPECT_EQ(differing, 0) << "the first at " << first.x() << ", " << first.y();
}

INSTANTIATE_TEST_SUITE_P(RatiosAndBands, BandPainterTest,
                         ::testing::Values(Picture{{1600, 1000}, 1, 4, true}, Picture{{733, 611}, 1, 3, false},
                                           Picture{{301, 199}, 1.25, 2, true}, Picture{{1000, 1600}, 1.25, 8, true},
                                           Picture{{857, 433}, 2, 3, true}, Picture{{550, 400}, 1.5, 5, false}));

TEST(BandTargetTest, OnlyAnImageOfItsOwnPaintedWithoutATurnOrAClip) {
  QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&image);
    const std::optional<BandTarget> target = bandTarget(painter);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->image, &image);
    EXPECT_EQ(target->devicePixels, image.rect());
  }
  {
    QPainter painter(&image);
    painter.setClipRect(QRect(0, 0, 10, 10));
    EXPECT_FALSE(bandTarget(painter));
  }
  {
    QPainter painter(&image);
    painter.rotate(10);
    EXPECT_FALSE(bandTarget(painter));
  }
  {
    QPainter painter(&image);
    painter.translate(0.5, 0);
    EXPECT_FALSE(bandTarget(painter));
  }
  QImage indexed(64, 64, QImage::Format_Indexed8);
  indexed.setColorCount(2);
  QPainter painter(&indexed);
  EXPECT_FALSE(bandTarget(painter));
}

TEST(BandCountTest, SmallFramesAreNotSplit) {
  const BandPainter painter(4);
  EXPECT_EQ(painter.bandsFor(40), 1);
  EXPECT_EQ(painter.bandsFor(300), 2);
  EXPECT_EQ(painter.bandsFor(2000), 8);
  EXPECT_EQ(BandPainter(1).bandsFor(2000), 1);
}

}  // namespace
}  // namespace quindra::host
