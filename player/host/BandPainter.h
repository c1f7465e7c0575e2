// A recorded frame painted onto an image in bands of device rows at the same time, each band
// by a painter of its own over a view of the image's rows, on the threads of a small pool. The
// raster engine rasterises a path over the rows of its device, so each band rasterises only its
// own rows; every pixel comes out as one QPainterCanvas over the whole image would paint it.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QThreadPool>
#include <QTransform>
#include <optional>

#include "player/host/CanvasRecord.h"

namespace quindra::host {

// The image a painter paints on, which other painters may paint too, and the pixels of it
// the painter may paint.
struct BandTarget {
  QImage* image = nullptr;
  QRect devicePixels;
  QTransform painterToDevice;  // of the painter, unturned, its origin on a whole pixel
};

// The painter's image when others can paint what it would: an image of whole bytes per pixel
// that shares its pixels with no other QImage, the painter unclipped but for a system clip of
// one rectangle, its transform putting its origin on a whole pixel.
std::optional<BandTarget> bandTarget(QPainter& painter);

class BandPainter {
public:
  // Bands painted on that many threads at most, the calling one among them; by default as many
  // as the machine's cores allow, up to a few.
  BandPainter();
  explicit BandPainter(int threads);
  ~BandPainter();
  BandPainter(const BandPainter&) = delete;
  BandPainter& operator=(const BandPainter&) = delete;

  // How many bands a frame of that many device rows is painted in: one when it is too small
  // to gain from more.
  int bandsFor(int deviceRows) const;

  // Replays the record onto the target's area in that many bands, as many at once as there are
  // threads, each band's painter as a QPainterCanvas(painter, stageToPainter, area, antialiased)
  // would paint it.
  // The record's device map is stageToPainter followed by the target's painterToDevice.
  void paint(const BandTarget& target, const CanvasRecord& record, const QTransform& stageToPainter,
             const QRectF& area, bool antialiased, int bands);

private:
  int m_threads;
  QThreadPool m_pool;
};

}  // namespace quindra::host
