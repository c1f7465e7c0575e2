// The engine's canvas over a QPainter: the shapes' paths filled with their fill rule and
// quadratic curves kept as curves, device-font text in the system font the movie names,
// clipping by rectangles. Anti-aliased unless asked otherwise (the Low quality setting), and
// then the fills of one shape layer meet without a seam. A fill whose edges all run along
// whole device pixels is painted without smoothing, which gives it the same pixels at less
// cost, and a rectangle as a rectangle.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QTransform>
#include <optional>
#include <vector>

#include "player/canvas/Canvas.h"

namespace quindra::host {

canvas::Transform toCanvasTransform(const QTransform& t);

// Whether a painter's map to its device is unturned and puts the painter's origin on a whole
// device pixel, so that what it paints can be moved by whole pixels without a change.
bool putsOriginOnWholePixel(const QTransform& toDevice);

class QPainterCanvas final : public canvas::Canvas {
public:
  // stageToPainter maps stage pixels to the painter's coordinates; area is what clear()
  // paints while no clip is pushed, in the painter's coordinates. painterToView, when given,
  // maps those coordinates onto the painter's device in turn: the canvas then paints as it
  // would on the device of which that is a view, shifted by whole pixels, with the painter's
  // own transform left to the view.
  QPainterCanvas(QPainter& painter, const QTransform& stageToPainter, const QRectF& area, bool antialiased = true,
                 const QTransform& painterToView = QTransform());
  ~QPainterCanvas() override;
  QPainterCanvas(const QPainterCanvas&) = delete;
  QPainterCanvas& operator=(const QPainterCanvas&) = delete;

  void clear(canvas::Color color) override;
  void fillPath(const canvas::Path& path, canvas::Color color, const canvas::Transform& toStage) override;
  void fillRegions(std::span<const canvas::RegionFill> regions, const canvas::Path& outline,
                   const canvas::Transform& toStage) override;
  void drawText(const canvas::TextRun& run, const canvas::Transform& toStage) override;
  std::optional<canvas::Transform> stageToDevicePixels() const override { return m_stageToDevice; }
  void pushClip(const canvas::RectF& stageRect) override;
  void popClip() override;

private:
  // Fills path, toPainter being its map to the painter's coordinates and the painter's transform.
  void fillShape(const canvas::Path& path, const QTransform& toPainter, const QColor& color);
  // The painter's transform set to toPainter, or to nothing but the view.
  void paintIn(const QTransform& toPainter);
  void paintInPainterCoordinates();

  QPainter& m_painter;
  QTransform m_stageToPainter;
  QTransform m_painterToView;
  QTransform m_painterToDevice;
  // Nothing when the painter blends or fades what it paints, and a fill hides nothing.
  std::optional<canvas::Transform> m_stageToDevice;
  bool m_antialiased;
  std::vector<QRectF> m_clips;  // painter coordinates; the first is the whole area
};

}  // namespace quindra::host
