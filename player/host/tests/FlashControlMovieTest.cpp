// TFlashControl on the real player module with the table movie: what is shown around the
// stage, which areas the ticks repaint once the table stands, that those repaints add up to
// the picture a full one would give, and what the control says in words.
#include "player/host/TFlashControl.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <optional>

#include "player/host/tests/HostTestSupport.h"
#include "testing/PaintCounter.h"

namespace quindra::host {
namespace {

using testing_support::PaintCounter;

// The movie's frame period at its 12 frames per second, and a few frames.
constexpr double kFramePeriodMs = 1000.0 / 12;
constexpr int kSomeFrames = 3;
// How far, summed over the channels, a pixel just outside a crisp edge may stray from the
// background: the outline's anti-aliasing reaches a few hundredths of a pixel past it.
constexpr int kAntialiasTrace = 24;
// The table's cells, and the readout line under them, in stage pixels.
const QRectF kTableOnStage(15, 15, 510, 510);
const QRectF kReadoutOnStage(163, 530, 215, 48);

class FlashControlMovieTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(testing::registerCodeFromFile(QUINDRA_PLAYER_MODULE_FILE));
    m_control.emplace(FlashSettings{}, m_clock.reading());
    ASSERT_TRUE(m_control->hasPlayer());
    QFile movie(QUINDRA_TABLE_MOVIE_FILE);
    ASSERT_TRUE(movie.open(QIODevice::ReadOnly));
    m_control->LoadMovieFromStream(movie);
    m_control->Play();
    m_control->GotoFrame(3);
  }

  void showAt(QSize size) {
    m_control->resize(size);
    m_control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*m_control));
  }

  QPoint widgetPoint(QPointF stagePoint) const { return m_control->stageMapping().toWidget(stagePoint).toPoint(); }
  QRect widgetRect(const QRectF& stageRect) const { return m_control->stageMapping().toWidget(stageRect).toRect(); }

  void clickAt(QPointF stagePoint) {
    QTest::mousePress(&*m_control, Qt::LeftButton, {}, widgetPoint(stagePoint));
    QTest::mouseRelease(&*m_control, Qt::LeftButton, {}, widgetPoint(stagePoint));
  }
  // The pointer, sent straight to the control (it need not be on a screen).
  void moveTo(QPointF stagePoint) {
    const QPointF at = widgetPoint(stagePoint);
    QMouseEvent move(QEvent::MouseMove, at, m_control->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&*m_control, &move);
  }
  std::string description() {
    return QAccessible::queryAccessibleInterface(&*m_control)->text(QAccessible::Description).toStdString();
  }

  void runFrames(int frames) { ASSERT_TRUE(testing::runFrames(*m_control, m_clock, frames, kFramePeriodMs)); }

  testing::ManualFrameClock m_clock;
  std::optional<TFlashControl> m_control;  // made once the code is registered
};

TEST_F(FlashControlMovieTest, TheMoviesBackgroundSurroundsTheStageAtAnySize) {
  showAt({1200, 700});
  const QImage shown = m_control->grab().toImage();
  const double ratio = shown.devicePixelRatio();
  const auto colourAt = [&](QPointF widget) {
    const QPoint device = (widget * ratio).toPoint();
    return testing::colourAt(shown, device.x(), device.y());
  };
  ASSERT_EQ(widgetRect(QRectF(0, 0, 550, 600)).height(), 700);
  EXPECT_EQ(colourAt({5, 350}), "#0066FF");
  EXPECT_EQ(colourAt({1195, 350}), "#0066FF");
  EXPECT_EQ(colourAt(widgetPoint({100, 300})), "#FAD4D8");  // the pink panel's middle band

  // The stage's left edge, the panel's, falls between two device pixels: the one inside is
  // all panel, the one outside background but for a trace of the panel's anti-aliased
  // outline, at any device pixel ratio.
  const double edge = m_control->stageMapping().toWidget(QPointF(0, 0)).x() * ratio;
  ASSERT_NEAR(edge, std::round(edge), 1e-6);
  const int inside = static_cast<int>(std::round(edge));
  const int y = static_cast<int>(350 * ratio);
  EXPECT_EQ(testing::colourAt(shown, inside, y), "#FBE4E0");  // the upper-left band
  const QColor outside = shown.pixelColor(inside - 1, y);
  const QColor background(0x00, 0x66, 0xFF);
  EXPECT_LE(std::abs(outside.red() - background.red()) + std::abs(outside.green() - background.green()) +
                std::abs(outside.blue() - background.blue()),
            kAntialiasTrace)
      << outside.name().toStdString();
}

TEST_F(FlashControlMovieTest, OnceTheTableStandsOnlyTheReadoutIsRepainted) {
  showAt({550, 600});
  clickAt({275, 300});
  QTest::mouseMove(&*m_control, widgetPoint({150, 120}));
  runFrames(kSomeFrames);

  // The pointer stands still: the ticks change nothing and draw nothing.
  PaintCounter still(*m_control);
  runFrames(kSomeFrames);
  EXPECT_TRUE(still.painted.isEmpty()) << still.painted.boundingRect().y();

  // Onto another cell: the readout's text changes, the table is not drawn again.
  PaintCounter moved(*m_control);
  QTest::mouseMove(&*m_control, widgetPoint({180, 210}));
  runFrames(kSomeFrames);
  EXPECT_FALSE(moved.painted.isEmpty());
  EXPECT_FALSE(moved.painted.intersects(widgetRect(kTableOnStage))) << moved.painted.boundingRect().y();
  EXPECT_TRUE(widgetRect(kReadoutOnStage).adjusted(-2, -2, 2, 2).contains(moved.painted.boundingRect()));
}

TEST_F(FlashControlMovieTest, PartialRepaintsLeaveThePictureAFullOneWouldShow) {
  showAt({733, 611});  // scaled, so that changed areas fall between widget pixels
  clickAt({275, 300});
  for (const QPointF stagePoint : {QPointF(150, 120), QPointF(180, 210), QPointF(500, 500), QPointF(60, 60)}) {
    QTest::mouseMove(&*m_control, widgetPoint(stagePoint));
    runFrames(1);
  }
  // What the screen holds after the partial repaints, against the whole widget drawn afresh.
  const QImage onScreen = m_control->screen()->grabWindow(m_control->winId()).toImage();
  const QImage drawnAfresh = m_control->grab().toImage();
  ASSERT_EQ(onScreen.size(), drawnAfresh.size());
  int differing = 0;
  for (int y = 0; y < onScreen.height(); ++y) {
    for (int x = 0; x < onScreen.width(); ++x) {
      if (onScreen.pixel(x, y) != drawnAfresh.pixel(x, y)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
}

// The start screen stands still: no frame timer runs until the click, after which the
// table's pointer readout needs every tick.
TEST_F(FlashControlMovieTest, OnTheStillStartScreenTheFrameTimerRests) {
  showAt({550, 600});
  EXPECT_FALSE(testing::frameTimer(*m_control)->isActive());
  clickAt({275, 300});
  EXPECT_TRUE(testing::frameTimer(*m_control)->isActive());
  runFrames(kSomeFrames);
  EXPECT_TRUE(testing::frameTimer(*m_control)->isActive());
}

// What a screen reader hears.
TEST_F(FlashControlMovieTest, TheStartScreenSaysItsPrompt) {
  EXPECT_EQ(description(), "quin\ndra\nclicca per iniziare");
}

TEST_F(FlashControlMovieTest, OverTheTableTheControlSaysTheProductUnderThePointer) {
  showAt({550, 600});
  QSignalSpy said(&*m_control, &TFlashControl::shownTextChanged);
  clickAt({275, 300});
  ASSERT_EQ(said.count(), 1) << "the table, as it appears";
  EXPECT_EQ(description().substr(0, 4), "0 1 ");

  moveTo({300, 210});  // row 5, column 8
  runFrames(1);
  EXPECT_EQ(description(), "5 x 8 = 40");
  ASSERT_EQ(said.count(), 2);
  EXPECT_EQ(said.at(1).at(0).toString(), QString("5 x 8 = 40"));

  // Still, then elsewhere in the same cell: nothing new to say, so no event.
  runFrames(1);
  moveTo({310, 220});
  runFrames(1);
  EXPECT_EQ(said.count(), 2);

  moveTo({330, 210});
  runFrames(1);
  EXPECT_EQ(description(), "5 x 9 = 45");
  EXPECT_EQ(said.count(), 3);
}

}  // namespace
}  // namespace quindra::host
