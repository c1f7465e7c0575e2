#include "player/host/QPainterCanvas.h"

#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "player/host/DeviceFonts.h"
#include "player/host/FlatContours.h"
#include "player/host/LaidOutText.h"
#include "player/host/PiecewiseFill.h"

namespace quindra::host {

namespace {

QColor toQColor(canvas::Color color) { return QColor(color.r, color.g, color.b, color.a); }

QTransform toQTransform(const canvas::Transform& t) { return QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty); }

bool onWholePixel(const QPointF& p) { return p.x() == std::round(p.x()) && p.y() == std::round(p.y()); }

// How a straight-edged path lies on the device's pixels.
enum class PixelFit { Loose, Rectilinear, Rectangle };

// Whether the points are the four corners of a rectangle of some area, each once.
bool cornersOfRectangle(const std::vector<QPointF>& points) {
  if (points.size() != 4) return false;
  const auto [left, right] = std::minmax({points[0].x(), points[1].x(), points[2].x(), points[3].x()});
  const auto [top, bottom] = std::minmax({points[0].y(), points[1].y(), points[2].y(), points[3].y()});
  if (left == right || top == bottom) return false;
  for (const QPointF& corner : {QPointF(left, top), QPointF(right, top), QPointF(right, bottom), QPointF(left, bottom)}) {
    if (std::count(points.begin(), points.end(), corner) != 1) return false;
  }
  return true;
}

// Rectilinear when every edge runs along whole device pixels, horizontally or vertically:
// each pixel is then wholly inside or wholly outside, smoothed or not; a Rectangle when it
// is besides one contour around the four corners of a rectangle. Points are taken exactly,
// as the painter rounds them to its own grid: one a hair off a whole pixel would move an edge.
PixelFit pixelFit(const canvas::Path& path, const QTransform& toDevice) {
  int contours = 0;
  std::vector<QPointF> points;  // of the last contour, each where the pen moved to
  const auto straight = [](const QPointF& a, const QPointF& b) { return a.x() == b.x() || a.y() == b.y(); };
  const auto closes = [&] { return points.empty() || straight(points.back(), points.front()); };
  for (const canvas::PathCommand& command : path.commands) {
    const QPointF to = toDevice.map(QPointF(command.to.x, command.to.y));
    if (!onWholePixel(to)) return PixelFit::Loose;
    switch (command.verb) {
      case canvas::PathCommand::Verb::MoveTo:
        if (!closes()) return PixelFit::Loose;
        ++contours;
        points.assign(1, to);
        break;
      case canvas::PathCommand::Verb::LineTo:
        if (points.empty()) return PixelFit::Loose;  // no contour opened
        if (!straight(points.back(), to)) return PixelFit::Loose;
        if (to != points.back()) points.push_back(to);
        break;
      case canvas::PathCommand::Verb::QuadTo:
        return PixelFit::Loose;
    }
  }
  if (contours == 0 || !closes()) return PixelFit::Loose;
  if (points.size() > 1 && points.back() == points.front()) points.pop_back();
  return contours == 1 && cornersOfRectangle(points) ? PixelFit::Rectangle : PixelFit::Rectilinear;
}

double horizontalStart(const canvas::TextRun& run, double textWidth) {
  switch (run.align) {
    case canvas::TextAlign::Right: return run.box.right - textWidth;
    case canvas::TextAlign::Center: return run.box.left + (run.box.width() - textWidth) / 2;
    case canvas::TextAlign::Left:
    case canvas::TextAlign::Justify:  // one line: nothing to spread
      break;
  }
  return run.box.left;
}

}  // namespace

canvas::Transform toCanvasTransform(const QTransform& t) { return {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()}; }

bool putsOriginOnWholePixel(const QTransform& toDevice) {
  return toDevice.type() <= QTransform::TxScale && toDevice.dx() == std::round(toDevice.dx()) &&
         toDevice.dy() == std::round(toDevice.dy());
}

QPainterCanvas::QPainterCanvas(QPainter& painter, const QTransform& stageToPainter, const QRectF& area,
                               bool antialiased, const QTransform& painterToView)
    : m_painter(painter),
      m_stageToPainter(stageToPainter),
      m_painterToView(painterToView),
      m_antialiased(antialiased),
      m_clips{area} {
  m_painter.save();
  m_painter.setRenderHint(QPainter::Antialiasing, antialiased);
  m_painter.setRenderHint(QPainter::TextAntialiasing, antialiased);
  m_painter.setPen(Qt::NoPen);
  // Every call sets its own transform; without one, the painter's is that of its device.
  m_painter.resetTransform();
  m_painterToDevice = m_painterToView * m_painter.deviceTransform();
  const QTransform stageToDevice = m_stageToPainter * m_painterToDevice;
  if (m_painter.opacity() == 1 && m_painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
      stageToDevice.type() <= QTransform::TxShear) {
    m_stageToDevice = toCanvasTransform(stageToDevice);
  }
}

QPainterCanvas::~QPainterCanvas() {
  while (m_clips.size() > 1) popClip();
  m_painter.restore();
}

void QPainterCanvas::paintIn(const QTransform& toPainter) { m_painter.setTransform(toPainter * m_painterToView); }

void QPainterCanvas::paintInPainterCoordinates() {
  if (m_painterToView.isIdentity()) {
    m_painter.resetTransform();
  } else {
    m_painter.setTransform(m_painterToView);
  }
}

void QPainterCanvas::clear(canvas::Color color) {
  paintInPainterCoordinates();
  m_painter.fillRect(m_clips.back(), toQColor(color));
}

void QPainterCanvas::fillPath(const canvas::Path& path, canvas::Color color, const canvas::Transform& toStage) {
  const QTransform toPainter = toQTransform(toStage) * m_stageToPainter;
  paintIn(toPainter);
  fillShape(path, toPainter, toQColor(color));
}

void QPainterCanvas::fillShape(const canvas::Path& path, const QTransform& toPainter, const QColor& color) {
  const PixelFit fit = pixelFit(path, toPainter * m_painterToDevice);
  if (fit == PixelFit::Loose) {
    fillPiecewise(m_painter, flatten(path, toPainter), color);
    return;
  }
  m_painter.setRenderHint(QPainter::Antialiasing, false);
  if (fit == PixelFit::Rectangle) {
    const auto [left, right] = std::minmax_element(path.commands.begin(), path.commands.end(),
                                                   [](const auto& a, const auto& b) { return a.to.x < b.to.x; });
    const auto [top, bottom] = std::minmax_element(path.commands.begin(), path.commands.end(),
                                                   [](const auto& a, const auto& b) { return a.to.y < b.to.y; });
    m_painter.fillRect(QRectF(QPointF(left->to.x, top->to.y), QPointF(right->to.x, bottom->to.y)), color);
  } else {
    fillPiecewise(m_painter, flatten(path, toPainter), color);
  }
  m_painter.setRenderHint(QPainter::Antialiasing, m_antialiased);
}

// Anti-aliased one by one, two regions that share an edge each cover part of the pixels
// along it, and what lies below shows through the rest. Instead the first region is drawn
// as the outline of them all, whose inside has no edge there, and the others over it:
// along a shared edge nothing but the regions' colours remains. The others' outer edges
// are smoothed twice over, a change that shows far less than the seams. Translucent
// regions would show the first one's colour through them, and without smoothing no pixel
// is shared: those are filled one by one.
void QPainterCanvas::fillRegions(std::span<const canvas::RegionFill> regions, const canvas::Path& outline,
                                 const canvas::Transform& toStage) {
  const auto opaque = [](const canvas::RegionFill& region) { return region.color.a == 255; };
  if (!m_antialiased || outline.commands.empty() || !std::all_of(regions.begin(), regions.end(), opaque)) {
    Canvas::fillRegions(regions, outline, toStage);
    return;
  }
  const QTransform toPainter = toQTransform(toStage) * m_stageToPainter;
  paintIn(toPainter);
  fillShape(outline, toPainter, toQColor(regions.front().color));
  for (const canvas::RegionFill& region : regions.subspan(1)) fillShape(*region.path, toPainter, toQColor(region.color));
}

void QPainterCanvas::drawText(const canvas::TextRun& run, const canvas::Transform& toStage) {
  if (run.text.empty()) return;
  // Laid out in the run's own units (twips), where the em size is a whole number large
  // enough that rounding it costs nothing; the transform brings it to the device.
  const QString text = QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size()));
  const MeasuredText measured =
      measuredText(run.fontName, run.bold, run.italic, static_cast<int>(std::lround(run.size)), text);
  const QPointF baseline(horizontalStart(run, measured.advance), run.box.top + measured.ascent);
  paintIn(toQTransform(toStage) * m_stageToPainter);
  m_painter.setFont(measured.font);
  m_painter.setPen(toQColor(run.color));
  if (!laidOutText(m_painter, text).draw(m_painter, baseline)) m_painter.drawText(baseline, text);
  m_painter.setPen(Qt::NoPen);
}

void QPainterCanvas::pushClip(const canvas::RectF& stageRect) {
  const QRectF clip =
      m_stageToPainter.mapRect(QRectF(stageRect.left, stageRect.top, stageRect.width(), stageRect.height()))
          .intersected(m_clips.back());
  m_clips.push_back(clip);
  m_painter.save();
  paintInPainterCoordinates();
  m_painter.setClipRect(clip, Qt::IntersectClip);
}

void QPainterCanvas::popClip() {
  if (m_clips.size() <= 1) return;
  m_clips.pop_back();
  m_painter.restore();
}

}  // namespace quindra::host
