#include "tools/swfshot/StageImage.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>

#include "player/host/QPainterCanvas.h"
#include "player/host/StageMapping.h"

namespace quindra::swfshot {

namespace {

// Images are made for files, not for a screen: one device pixel per image pixel.
constexpr double kDevicePixelRatio = 1;

int pixels(double length) { return std::max(1, static_cast<int>(std::lround(length))); }

}  // namespace

QSize stageImageSize(const engine::Player& player) {
  const canvas::RectF stage = player.stageRect();
  return {pixels(stage.width()), pixels(stage.height())};
}

void paintStage(engine::Player& player, QImage& image, const std::optional<canvas::RectF>& stageClip) {
  const canvas::RectF stage = player.stageRect();
  const host::StageMapping mapping = host::showAll(QRectF(stage.left, stage.top, stage.width(), stage.height()),
                                                   QSizeF(image.size()), kDevicePixelRatio);
  QRect pixels = image.rect();
  std::optional<canvas::RectF> clip;
  if (stageClip && image.depth() % CHAR_BIT == 0) {
    // Widened to whole pixels: a pixel the clip cuts would be cleared in part and blended
    // with what was there before.
    pixels &= mapping.toWidget(QRectF(stageClip->left, stageClip->top, stageClip->width(), stageClip->height()))
                  .toAlignedRect();
    const QRectF widened = mapping.toStage(QRectF(pixels));
    clip = canvas::RectF{widened.left(), widened.top(), widened.right(), widened.bottom()};
  }
  if (pixels.isEmpty()) return;
  // The raster engine rasterises each path whole and clips only the spans it yields, so the
  // large fills behind a small change would cost a full frame: paint into a view of just the
  // pixels the clip covers.
  const int bytesPerPixel = image.depth() / CHAR_BIT;
  QImage view(image.bits() + pixels.top() * image.bytesPerLine() + pixels.left() * bytesPerPixel, pixels.width(),
              pixels.height(), image.bytesPerLine(), image.format());
  QPainter painter(&view);
  const QTransform stageToView = mapping.stageToWidget() * QTransform::fromTranslate(-pixels.left(), -pixels.top());
  host::QPainterCanvas canvas(painter, stageToView, QRectF(view.rect()));
  player.render(canvas, clip);
}

QImage renderStage(engine::Player& player, const QSize& size) {
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) return image;
  player.takeUpdate();
  paintStage(player, image);
  return image;
}

}  // namespace quindra::swfshot
