// The engine's canvas over a QPainter: the shapes' paths filled with their fill rule and
// quadratic curves kept as curves, device-font text in the system font the movie names,
// clipping by rectangles. Anti-aliased unless asked otherwise (the Low quality setting), and
// then the fills of one shape layer meet without a seam.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QTransform>
#include <vector>

#include "player/canvas/Canvas.h"

namespace quindra::host {

class QPainterCanvas final : public canvas::Canvas {
public:
  // stageToPainter maps stage pixels to the painter's coordinates; area is what clear()
  // paints while no clip is pushed, in the painter's coordinates.
  QPainterCanvas(QPainter& painter, const QTransform& stageToPainter, const QRectF& area, bool antialiased = true);
  ~QPainterCanvas() override;
  QPainterCanvas(const QPainterCanvas&) = delete;
  QPainterCanvas& operator=(const QPainterCanvas&) = delete;

  void clear(canvas::Color color) override;
  void fillPath(const canvas::Path& path, canvas::Color color, const canvas::Transform& toStage) override;
  void fillRegions(std::span<const canvas::RegionFill> regions, const canvas::Path& outline,
                   const canvas::Transform& toStage) override;
  void drawText(const canvas::TextRun& run, const canvas::Transform& toStage) override;
  void pushClip(const canvas::RectF& stageRect) override;
  void popClip() override;

private:
  QPainter& m_painter;
  QTransform m_stageToPainter;
  bool m_antialiased;
  std::vector<QRectF> m_clips;  // painter coordinates; the first is the whole area
};

}  // namespace quindra::host
