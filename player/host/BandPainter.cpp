#include "player/host/BandPainter.h"

#include <QPaintEngine>
#include <QRegion>
#include <QThread>
#include <algorithm>
#include <climits>
#include <atomic>
#include <latch>
#include <memory>

#include "player/host/QPainterCanvas.h"

namespace quindra::host {

namespace {

// More threads than this wait for one another's cores more than they gain.
constexpr int kDefaultMostThreads = 4;
// A frame's work is seldom spread evenly over its rows: with a few bands for each thread, one
// that is done takes another while the others paint the costly ones.
constexpr int kBandsPerThread = 2;
// A band of fewer rows costs more in going through the whole record than it saves.
constexpr int kFewestRowsPerBand = 128;
// Views of rows need whole bytes per pixel, and the colours of indexed images.
constexpr int kLeastDepth = 16;

// A band's canvas. Fills are painted over a view that starts at the band's first row, so that
// they are rasterised over its rows alone, to the same pixels. A clear's rectangle and a
// text are not: their edges and glyphs come out a little otherwise when the painter's numbers
// are shifted, so they are painted over a view from the image's first row, clipped to the band,
// with the numbers of a painter over the whole image.
class BandCanvas final : public canvas::Canvas {
public:
  BandCanvas(canvas::Canvas& rows, canvas::Canvas& fromTop) : m_rows(rows), m_fromTop(fromTop) {}

  void clear(canvas::Color color) override { m_fromTop.clear(color); }
  void fillPath(const canvas::Path& path, canvas::Color color, const canvas::Transform& toStage) override {
    m_rows.fillPath(path, color, toStage);
  }
  void fillRegions(std::span<const canvas::RegionFill> regions, const canvas::Path& outline,
                   const canvas::Transform& toStage) override {
    m_rows.fillRegions(regions, outline, toStage);
  }
  void drawText(const canvas::TextRun& run, const canvas::Transform& toStage) override {
    m_fromTop.drawText(run, toStage);
  }
  std::optional<canvas::Transform> stageToDevicePixels() const override { return m_fromTop.stageToDevicePixels(); }
  void pushClip(const canvas::RectF& stageRect) override {
    m_rows.pushClip(stageRect);
    m_fromTop.pushClip(stageRect);
  }
  void popClip() override {
    m_rows.popClip();
    m_fromTop.popClip();
  }

private:
  canvas::Canvas& m_rows;
  canvas::Canvas& m_fromTop;
};

}  // namespace

std::optional<BandTarget> bandTarget(QPainter& painter) {
  QPaintEngine* const engine = painter.paintEngine();
  QPaintDevice* const device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image || painter.hasClipping()) return std::nullopt;
  auto* const image = static_cast<QImage*>(device);
  // A shared image would be copied when its bits are asked for, away from the painter's engine.
  if (image->isNull() || !image->isDetached() || image->depth() < kLeastDepth || image->depth() % CHAR_BIT != 0 ||
      image->colorCount() != 0) {
    return std::nullopt;
  }
  if (!putsOriginOnWholePixel(painter.deviceTransform())) return std::nullopt;
  // What the painter may paint: its system clip, when it has one, is the widget's part of the image.
  const QRegion systemClip = engine->systemClip();
  if (systemClip.rectCount() > 1) return std::nullopt;
  const QRect pixels = systemClip.isEmpty() ? image->rect() : systemClip.boundingRect() & image->rect();
  if (pixels.isEmpty()) return std::nullopt;
  return BandTarget{image, pixels, painter.deviceTransform()};
}

BandPainter::BandPainter() : BandPainter(std::min(QThread::idealThreadCount(), kDefaultMostThreads)) {}

BandPainter::BandPainter(int threads) : m_threads(std::max(threads, 1)) {
  m_pool.setMaxThreadCount(std::max(m_threads - 1, 1));
}

BandPainter::~BandPainter() { m_pool.waitForDone(); }

int BandPainter::bandsFor(int deviceRows) const {
  return m_threads == 1 ? 1 : std::clamp(deviceRows / kFewestRowsPerBand, 1, m_threads * kBandsPerThread);
}

void BandPainter::paint(const BandTarget& target, const CanvasRecord& record, const QTransform& stageToPainter,
                        const QRectF& area, bool antialiased, int bands) {
  const QRect& pixels = target.devicePixels;
  bands = std::clamp(bands, 1, std::max(pixels.height(), 1));
  // Asked for here alone: bits() counts a detach even when it copies nothing.
  uchar* const bits = target.image->bits();
  const qsizetype bytesPerLine = target.image->bytesPerLine();
  const int bytesPerPixel = target.image->depth() / CHAR_BIT;
  const QImage::Format format = target.image->format();
  const auto rowOfBand = [&](int band) {
    return pixels.top() + static_cast<int>(static_cast<qint64>(pixels.height()) * band / bands);
  };
  const auto paintBand = [&](int band) {
    const int first = rowOfBand(band);
    const int end = rowOfBand(band + 1);
    QImage rows(bits + first * bytesPerLine + pixels.left() * bytesPerPixel, pixels.width(), end - first,
                bytesPerLine, format);
    QImage fromTop(bits, pixels.right() + 1, end, bytesPerLine, format);
    QPainter rowsPainter(&rows);
    QPainter fromTopPainter(&fromTop);
    fromTopPainter.setClipRect(QRect(pixels.left(), first, pixels.width(), end - first));
    const QTransform shift = QTransform::fromTranslate(-pixels.left(), -first);
    QPainterCanvas rowsCanvas(rowsPainter, stageToPainter, area, antialiased, target.painterToDevice * shift);
    QPainterCanvas fromTopCanvas(fromTopPainter, stageToPainter, area, antialiased, target.painterToDevice);
    BandCanvas canvas(rowsCanvas, fromTopCanvas);
    record.replay(canvas, first, end);
  };
  // Bands go to whichever thread asks first, this one included: when the pool's threads are
  // slow to start on a busy machine, this thread paints what they have not taken. A helper
  // that starts after the last band was taken finds nothing to do and touches nothing but the
  // shared count, which it keeps alive.
  struct Shares {
    std::atomic<int> next{0};
    std::latch painted;
    explicit Shares(int bands) : painted(bands) {}
  };
  const auto shares = std::make_shared<Shares>(bands);
  const auto paintWhatIsLeft = [shares, bands, &paintBand] {
    for (int band = shares->next++; band < bands; band = shares->next++) {
      paintBand(band);
      shares->painted.count_down();
    }
  };
  for (int helper = 1; helper < std::min(bands, m_threads); ++helper) m_pool.start(paintWhatIsLeft);
  paintWhatIsLeft();
  shares->painted.wait();
}

}  // namespace quindra::host
