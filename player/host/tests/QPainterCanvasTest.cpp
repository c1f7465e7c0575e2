#include "player/host/QPainterCanvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <optional>
#include <set>

#include "player/host/tests/HostTestSupport.h"

namespace quindra::host {
namespace {

using canvas::Path;
using canvas::PathCommand;
using Verb = canvas::PathCommand::Verb;
using testing::colourAt;

constexpr int kSize = 100;
constexpr double kTwips = 20;
constexpr canvas::Color kRed{0xFF, 0x00, 0x00, 255};
constexpr canvas::Color kWhite{0xFF, 0xFF, 0xFF, 255};
constexpr canvas::Color kInk{0x00, 0x33, 0x00, 255};
const canvas::Transform kTwipsToStage = canvas::Transform::scaling(1 / kTwips, 1 / kTwips);

PathCommand move(double x, double y) { return {Verb::MoveTo, {x * kTwips, y * kTwips}, {}}; }
PathCommand line(double x, double y) { return {Verb::LineTo, {x * kTwips, y * kTwips}, {}}; }
PathCommand quad(double cx, double cy, double x, double y) {
  return {Verb::QuadTo, {x * kTwips, y * kTwips}, {cx * kTwips, cy * kTwips}};
}

// Two squares, one inside the other, both drawn the same way round.
Path nestedSquares(canvas::FillRule rule) {
  return Path{{move(10, 10), line(90, 10), line(90, 90), line(10, 90), move(30, 30), line(70, 30), line(70, 70),
               line(30, 70)},
              rule,
              {}};
}

class QPainterCanvasTest : public ::testing::Test {
protected:
  void SetUp() override {
    image = QImage(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  }

  template <typename Draw>
  void paint(Draw draw, const QTransform& stageToImage = QTransform(), bool antialiased = true) {
    QPainter painter(&image);
    QPainterCanvas canvas(painter, stageToImage, QRectF(0, 0, kSize, kSize), antialiased);
    canvas.clear(kWhite);
    draw(canvas);
  }

  // The bounding box of pixels that are not white.
  QRect inkBounds() const {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) != Qt::white) box |= QRect(x, y, 1, 1);
      }
    }
    return box;
  }

  QImage image;
};

TEST_F(QPainterCanvasTest, TheFillRuleDecidesWhetherAnInnerContourIsAHole) {
  paint([](canvas::Canvas& c) { c.fillPath(nestedSquares(canvas::FillRule::EvenOdd), kRed, kTwipsToStage); });
  EXPECT_EQ(colourAt(image, 20, 20), "#FF0000");
  EXPECT_EQ(colourAt(image, 50, 50), "#FFFFFF");

  paint([](canvas::Canvas& c) { c.fillPath(nestedSquares(canvas::FillRule::NonZero), kRed, kTwipsToStage); });
  EXPECT_EQ(colourAt(image, 50, 50), "#FF0000");
}

TEST_F(QPainterCanvasTest, QuadraticSegmentsAreDrawnAsCurves) {
  // A half-lens: the chord from (10, 50) to (90, 50) and a curve bowing up to y = 30 at
  // its middle (control point at y = 10). A polygon through the points would stop at the chord.
  const Path lens{{move(10, 50), quad(50, 10, 90, 50)}, canvas::FillRule::EvenOdd, {}};
  paint([&](canvas::Canvas& c) { c.fillPath(lens, kRed, kTwipsToStage); });
  EXPECT_EQ(colourAt(image, 50, 33), "#FF0000");
  EXPECT_EQ(colourAt(image, 50, 27), "#FFFFFF");
  EXPECT_EQ(colourAt(image, 20, 38), "#FFFFFF");  // outside the curve near its end
}

TEST_F(QPainterCanvasTest, EdgesAreAntialiasedUnlessLowQualityIsAsked) {
  const Path triangle{{move(10, 10), line(90, 30), line(10, 90)}, canvas::FillRule::EvenOdd, {}};
  const auto colours = [&] {
    std::set<QRgb> seen;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) seen.insert(image.pixel(x, y));
    }
    return seen.size();
  };
  paint([&](canvas::Canvas& c) { c.fillPath(triangle, kRed, kTwipsToStage); });
  EXPECT_GT(colours(), 2u);
  paint([&](canvas::Canvas& c) { c.fillPath(triangle, kRed, kTwipsToStage); }, QTransform(), false);
  EXPECT_EQ(colours(), 2u);
}

TEST_F(QPainterCanvasTest, TheStageTransformComesAfterTheObjectsOwn) {
  const Path square{{move(0, 0), line(10, 0), line(10, 10), line(0, 10)}, canvas::FillRule::EvenOdd, {}};
  const canvas::Transform placed = canvas::Transform::translation(5, 5) * kTwipsToStage;
  paint([&](canvas::Canvas& c) { c.fillPath(square, kRed, placed); }, QTransform(2, 0, 0, 2, 20, 0));
  EXPECT_EQ(inkBounds(), QRect(30, 10, 20, 20));
}

TEST_F(QPainterCanvasTest, ClipsLimitClearingAndDrawingAndNest) {
  const Path all{{move(0, 0), line(100, 0), line(100, 100), line(0, 100)}, canvas::FillRule::EvenOdd, {}};
  paint([&](canvas::Canvas& c) {
    c.pushClip({10, 10, 60, 60});
    c.clear(kInk);
    c.pushClip({40, 40, 90, 90});
    c.fillPath(all, kRed, kTwipsToStage);
    c.popClip();
    c.popClip();
  });
  EXPECT_EQ(colourAt(image, 5, 5), "#FFFFFF");
  EXPECT_EQ(colourAt(image, 20, 20), "#003300");
  EXPECT_EQ(colourAt(image, 50, 50), "#FF0000");
  EXPECT_EQ(colourAt(image, 65, 65), "#FFFFFF");
}

// Two regions in one colour that meet along a diagonal or a curve, on white: every pixel
// inside their outline, the shared edge's included, is that colour, with nothing of the
// white below showing through. Filled one by one, each pixel on the edge keeps some white.
TEST_F(QPainterCanvasTest, RegionsThatShareAnEdgeAreDrawnWithoutASeam) {
  const Path outline{{move(10, 10), line(90, 10), line(90, 90), line(10, 90)}, canvas::FillRule::EvenOdd, {}};
  const struct {
    const char* edge;
    Path first;
    Path second;
  } cases[] = {
      {"diagonal",
       {{move(10, 10), line(90, 10), line(10, 90)}, canvas::FillRule::EvenOdd, {}},
       {{move(90, 10), line(90, 90), line(10, 90)}, canvas::FillRule::EvenOdd, {}}},
      {"curve",
       {{move(10, 10), line(90, 10), quad(70, 70, 10, 90)}, canvas::FillRule::EvenOdd, {}},
       {{move(90, 10), line(90, 90), line(10, 90), quad(70, 70, 90, 10)}, canvas::FillRule::EvenOdd, {}}},
  };
  for (const auto& c : cases) {
    const canvas::RegionFill regions[] = {{&c.first, kRed}, {&c.second, kRed}};
    paint([&](canvas::Canvas& canvas) { canvas.fillRegions(regions, outline, kTwipsToStage); });
    int seams = 0;
    for (int y = 11; y < 89; ++y) {
      for (int x = 11; x < 89; ++x) {
        if (colourAt(image, x, y) != "#FF0000") ++seams;
      }
    }
    EXPECT_EQ(seams, 0) << c.edge;
  }
}

// Fills whose edges may all lie on whole device pixels, on a background of stripes that
// shows any pixel painted twice or half: each as the painter smooths the same polygon.
TEST_F(QPainterCanvasTest, AFillOnWholePixelsLooksAsItDoesSmoothed) {
  const struct {
    const char* what;
    Path path;
    QTransform stageToImage;
    double devicePixelRatio;
  } cases[] = {
      {"a rectangle", {{move(10, 10), line(60, 10), line(60, 40), line(10, 40)}, canvas::FillRule::EvenOdd, {}}, {}, 1},
      {"a rectangle closed again",
       {{move(10, 10), line(10, 40), line(60, 40), line(60, 10), line(10, 10)}, canvas::FillRule::EvenOdd, {}}, {}, 1},
      {"scaled onto whole pixels",
       {{move(5.5, 5), line(30, 5), line(30, 20.5), line(5.5, 20.5)}, canvas::FillRule::EvenOdd, {}},
       QTransform::fromScale(2, 2), 1},
      {"turned a quarter",
       {{move(10, 10), line(60, 10), line(60, 40), line(10, 40)}, canvas::FillRule::EvenOdd, {}},
       QTransform(0, 1, -1, 0, 100, 0), 1},
      {"a fiftieth of a pixel off",
       {{move(10.02, 10), line(60, 10), line(60, 40), line(10.02, 40)}, canvas::FillRule::EvenOdd, {}}, {}, 1},
      {"whole in the widget but not on the device",
       {{move(10, 10), line(61, 10), line(61, 41), line(10, 41)}, canvas::FillRule::EvenOdd, {}}, {}, 1.5},
      {"an L",
       {{move(10, 10), line(30, 10), line(30, 70), line(80, 70), line(80, 90), line(10, 90)}, canvas::FillRule::EvenOdd, {}},
       {}, 1},
      {"there and back without area",
       {{move(10, 10), line(60, 10), line(10, 10), line(10, 40)}, canvas::FillRule::EvenOdd, {}}, {}, 1},
      {"two squares over one another",
       {{move(10, 10), line(60, 10), line(60, 60), line(10, 60), move(30, 30), line(80, 30), line(80, 80), line(30, 80)},
        canvas::FillRule::EvenOdd, {}},
       {}, 1},
      {"a slanted edge",
       {{move(10, 10), line(60, 10), line(70, 40), line(10, 40)}, canvas::FillRule::EvenOdd, {}}, {}, 1},
  };
  const auto stripes = [](double devicePixelRatio) {
    QImage striped(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) striped.setPixelColor(x, y, (x + 2 * y) % 3 ? Qt::white : Qt::blue);
    }
    striped.setDevicePixelRatio(devicePixelRatio);
    return striped;
  };
  for (const auto& c : cases) {
    QImage drawn = stripes(c.devicePixelRatio);
    {
      QPainter painter(&drawn);
      QPainterCanvas canvas(painter, c.stageToImage, QRectF(0, 0, kSize, kSize));
      canvas.fillPath(c.path, kRed, kTwipsToStage);
    }
    QImage expected = stripes(c.devicePixelRatio);
    {
      QPainterPath polygon;
      polygon.setFillRule(Qt::OddEvenFill);
      for (const PathCommand& command : c.path.commands) {
        const QPointF to(command.to.x, command.to.y);
        if (command.verb == Verb::MoveTo) {
          polygon.moveTo(to);
        } else {
          polygon.lineTo(to);
        }
      }
      QPainter painter(&expected);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setTransform(QTransform::fromScale(1 / kTwips, 1 / kTwips) * c.stageToImage);
      painter.fillPath(polygon, QColor(Qt::red));
    }
    EXPECT_TRUE(drawn == expected) << c.what;
  }
}

TEST_F(QPainterCanvasTest, SaysWhichDevicePixelsItPaintsWhereAFillHidesWhatLiesBelow) {
  image.setDevicePixelRatio(2);
  QPainter painter(&image);
  {
    const QPainterCanvas canvas(painter, QTransform::fromTranslate(4, 0) * QTransform::fromScale(3, 3), QRectF());
    EXPECT_EQ(canvas.stageToDevicePixels(), (canvas::Transform{6, 0, 0, 6, 24, 0}));
  }
  painter.setOpacity(0.5);
  const QPainterCanvas faded(painter, QTransform(), QRectF());
  EXPECT_EQ(faded.stageToDevicePixels(), std::nullopt);
}

class DeviceTextTest : public QPainterCanvasTest {
protected:
  canvas::TextRun run(std::string text, canvas::TextAlign align) {
    canvas::TextRun r;
    r.text = std::move(text);
    r.fontName = "Arial";
    r.size = 20 * kTwips;
    r.color = kInk;
    r.align = align;
    r.box = {10 * kTwips, 20 * kTwips, 90 * kTwips, 60 * kTwips};
    return r;
  }
};

TEST_F(DeviceTextTest, TextStartsAtTheBoxTopAndIsAlignedWithinIt) {
  struct Case {
    canvas::TextAlign align;
    int expectedLeft;
    int expectedRight;
  };
  for (const Case& c : {Case{canvas::TextAlign::Left, 10, -1}, Case{canvas::TextAlign::Right, -1, 90},
                        Case{canvas::TextAlign::Center, -1, -1}}) {
    paint([&](canvas::Canvas& canvas) { canvas.drawText(run("Hi", c.align), kTwipsToStage); });
    const QRect ink = inkBounds();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), 20);  // below the box top, above the box bottom
    EXPECT_LE(ink.top(), 26);  // a capital's top lies just under the ascent line
    EXPECT_LT(ink.bottom(), 45);
    if (c.expectedLeft >= 0) {
      EXPECT_NEAR(ink.left(), c.expectedLeft, 3);
    }
    if (c.expectedRight >= 0) {
      EXPECT_NEAR(ink.right() + 1, c.expectedRight, 3);
    }
    if (c.align == canvas::TextAlign::Center) {
      EXPECT_NEAR(ink.center().x(), 50, 2);
    }
  }
}

TEST_F(DeviceTextTest, EmptyTextDrawsNothing) {
  paint([&](canvas::Canvas& canvas) { canvas.drawText(run("", canvas::TextAlign::Left), kTwipsToStage); });
  EXPECT_TRUE(inkBounds().isEmpty());
}

}  // namespace
}  // namespace quindra::host
