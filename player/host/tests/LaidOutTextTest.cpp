#include "player/host/LaidOutText.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <random>
#include <string>

#include "player/host/DeviceFonts.h"

namespace quindra::host {
namespace {

constexpr QSize kImageSize(160, 48);
constexpr double kLayoutUnit = 1.0 / 64;
constexpr int kOtherDotsPerMeter = 5000;  // about 127 dots per inch, against the image's 96
const QColor kInk(0x10, 0x20, 0xC0);

struct Scene {
  QString text;
  QFont font;
  QTransform transform;
  double devicePixelRatio = 1;
  bool antialiased = true;
  bool otherDpi = false;
  Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
  QPointF baseline;

  std::string describe() const {
    return text.toStdString() + " in " + font.toString().toStdString() + " at (" + std::to_string(baseline.x()) +
           ", " + std::to_string(baseline.y()) + ") scaled " + std::to_string(transform.m11()) + " sheared " +
           std::to_string(transform.m21()) + " ratio " + std::to_string(devicePixelRatio) +
           (antialiased ? "" : " unsmoothed") + (otherDpi ? " other dpi" : "") + " direction " +
           std::to_string(static_cast<int>(direction));
  }
};

// The scene painted into a fresh image, the text drawn by draw.
QImage painted(const Scene& scene, const std::function<void(QPainter&)>& draw) {
  QImage image(kImageSize * scene.devicePixelRatio, QImage::Format_RGB32);
  image.setDevicePixelRatio(scene.devicePixelRatio);
  if (scene.otherDpi) {
    image.setDotsPerMeterX(kOtherDotsPerMeter);
    image.setDotsPerMeterY(kOtherDotsPerMeter);
  }
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, scene.antialiased);
  painter.setRenderHint(QPainter::TextAntialiasing, scene.antialiased);
  painter.setLayoutDirection(scene.direction);
  painter.setTransform(scene.transform);
  painter.setFont(scene.font);
  painter.setPen(kInk);
  draw(painter);
  return image;
}

QImage drawnByPainter(const Scene& scene) {
  return painted(scene, [&](QPainter& painter) { painter.drawText(scene.baseline, scene.text); });
}

// With whether the laid-out text drew itself.
std::pair<QImage, bool> drawnLaidOut(const Scene& scene) {
  bool drawn = false;
  QImage image =
      painted(scene, [&](QPainter& painter) { drawn = laidOutText(painter, scene.text).draw(painter, scene.baseline); });
  return {image, drawn};
}

// Texts drawn with their whole variety: kerned pairs and ligatures, fallback fonts, marks,
// both directions, spaces at either end. One text in several fonts, devices and directions
// in a row also shows that none is drawn from another's layout.
TEST(LaidOutTextTest, DrawsThePixelsOfDrawTextAtAnyPlaceScaleAndDevice) {
  const QString texts[] = {
      "5 x 8 = 40", "40", "AVAWAy To. fi ffl", "Tabellina del 7", " spazi ai lati ",
      QString::fromUtf8("perché è già più"), QString::fromUtf8("e\u0301 n\u0303"),
      QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd abc"), QString::fromUtf8("\u0645\u0631\u062d\u0628\u0627 12"),
      QString::fromUtf8("\u4e2d\u6587 ok"), QString::fromUtf8("\U0001F600 ok"),
  };
  const QFont fonts[] = {
      deviceFont("Arial", false, false, 240),      deviceFont("Arial", true, false, 360),
      deviceFont("_serif", false, true, 200),      deviceFont("Arial Black", false, false, 480),
      deviceFont("_typewriter", false, false, 300),
  };
  const QTransform transforms[] = {
      QTransform::fromScale(0.05, 0.05),   QTransform::fromScale(0.0437, 0.0437), QTransform::fromScale(0.117, 0.09),
      QTransform(0.05, 0.01, -0.012, 0.048, 0, 0),  // turned a little
      QTransform(0.06, 0, 0.02, 0.06, 0, 0),        // sheared
  };
  const double ratios[] = {1, 1.25, 2};
  constexpr int kScenesPerText = 24;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> offset(-5, 5);
  std::uniform_real_distribution<double> across(-100, 1000);
  std::uniform_int_distribution<int> down(300 * 64, 500 * 64);
  for (const QString& text : texts) {
    for (int i = 0; i < kScenesPerText; ++i) {
      Scene scene;
      scene.text = text;
      scene.font = fonts[random() % std::size(fonts)];
      scene.transform = transforms[random() % std::size(transforms)] * QTransform::fromTranslate(offset(random), offset(random));
      scene.devicePixelRatio = ratios[random() % std::size(ratios)];
      scene.antialiased = random() % 4 != 0;
      scene.otherDpi = random() % 4 == 0;
      scene.direction = random() % 3 == 0 ? Qt::RightToLeft : Qt::LayoutDirectionAuto;
      scene.baseline = QPointF(across(random), down(random) * kLayoutUnit);
      const QImage expected = drawnByPainter(scene);
      ASSERT_NE(expected, painted(scene, [](QPainter&) {})) << "no ink in the picture: " << scene.describe();
      const auto [laidOut, drawn] = drawnLaidOut(scene);
      EXPECT_TRUE(drawn) << scene.describe();
      EXPECT_EQ(laidOut, expected) << scene.describe();
    }
  }
}

// What a laid-out line would show otherwise is left to drawText, and nothing is drawn.
TEST(LaidOutTextTest, DeclinesTextsAndBaselinesItCannotDrawAlike) {
  struct Case {
    const char* what;
    QString text;
    double baselineY;
  };
  const Case cases[] = {
      {"a tab", "5\tx", 400},
      {"a line break", "5\nx", 400},
      {"a line separator", QString::fromUtf8("5\u2028x"), 400},
      {"a soft hyphen at the end", QString::fromUtf8("ab\u00ad"), 400},
      {"no text", "", 400},
      {"a baseline between layout units", "5 x 8", 400 + kLayoutUnit / 2},
      {"a baseline off any grid", "5 x 8", 400.3},
      {"a baseline beyond the layout's reach", "5 x 8", 1e9},
  };
  for (const Case& c : cases) {
    Scene scene;
    scene.text = c.text;
    scene.font = deviceFont("Arial", false, false, 240);
    scene.transform = QTransform::fromScale(0.05, 0.05);
    scene.baseline = QPointF(100, c.baselineY);
    const auto [image, drawn] = drawnLaidOut(scene);
    EXPECT_FALSE(drawn) << c.what;
    EXPECT_EQ(image, painted(scene, [](QPainter&) {})) << c.what;
  }
}

}  // namespace
}  // namespace quindra::host
