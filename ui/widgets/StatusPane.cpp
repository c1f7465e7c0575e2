/*
 * Paints a framed, filled pane with a picture at the left and a caption after it. Each setter
 * stores its value and asks for a repaint; the recoloured copy of the picture is built during
 * painting and kept. A new picture or fill colour drops that copy, while a change in the number of
 * visible rows is noticed at the next paint.
 */
#include "ui/widgets/StatusPane.h"

#include <QPainter>
#include <algorithm>

#include "ui/widgets/DisplayText.h"

namespace quindra::ui {

namespace {

constexpr int kFrameInset = 1;
constexpr int kInteriorInset = 2;
// The caption starts this far past the end of the picture: the caption offset of 2, plus 1.
constexpr int kCaptionOffset = 2;
constexpr int kCaptionStart = kCaptionOffset + 1;

// Halves rounding down, where plain division rounds towards zero: -3 gives -((1 + 3) / 2) = -2,
// not -1.
int floorHalf(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

}  // namespace

StatusPane::StatusPane(QWidget* parent) : QWidget(parent) {
  registerDisplayTextAccessible<StatusPane>();
  setFocusPolicy(Qt::NoFocus);
  // Qt does not clear the background under this attribute, so paintEvent must cover the whole
  // widget; its first fill does so even when it returns early.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusPane::setGlyph(const QPixmap& glyph) {
  m_glyph = glyph;
  m_drawnGlyph = QImage();
  update();
}

void StatusPane::setFillColor(const QColor& color) {
  if (color == m_fillColor) return;
  m_fillColor = color;
  m_drawnGlyph = QImage();
  update();
}

void StatusPane::setGlyphOffset(int offset) {
  m_glyphOffset = offset;
  update();
}

void StatusPane::setCaption(const QString& caption) {
  if (caption == m_caption) return;
  m_caption = caption;
  publishDisplayText(*this, m_caption);
  update();
}

const QImage& StatusPane::drawnGlyph(int rows) {
  if (!m_drawnGlyph.isNull() && m_drawnGlyph.height() == rows) return m_drawnGlyph;
  QImage picture = m_glyph.toImage().convertToFormat(QImage::Format_ARGB32).copy(0, 0, m_glyph.width(), rows);
  picture.setDevicePixelRatio(1);
  // Read after cropping, so another number of rows can pick another colour. It needs at least one
  // row and one column, which paintEvent checks before calling.
  const QRgb transparent = picture.pixel(0, rows - 1);
  const QRgb fill = m_fillColor.rgba();
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    std::replace(line, line + picture.width(), transparent, fill);
  }
  m_drawnGlyph = std::move(picture);
  return m_drawnGlyph;
}

void StatusPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));

  const QRect frame = rect().adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset);
  if (frame.isEmpty()) return;
  const QColor shadow = palette().color(QPalette::Dark);
  const QColor highlight = palette().color(QPalette::Light);
  painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), shadow);
  painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), shadow);
  painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), highlight);
  painter.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), highlight);

  const QRect interior = rect().adjusted(kInteriorInset, kInteriorInset, -kInteriorInset, -kInteriorInset);
  if (interior.isEmpty()) return;
  painter.fillRect(interior, m_fillColor);
  painter.setClipRect(interior);

  // Never scaled: a picture taller than the interior loses its bottom rows.
  const int rows = std::min(interior.height(), m_glyph.height());
  if (rows > 0 && m_glyph.width() > 0) {
    // With height 33 and 16 rows, top is 1 + 7 = 8. A cropped picture has height - 4 rows, so top
    // is 1 + 1 = 2, the interior's first row.
    const int top = 1 + floorHalf(height() - rows - 2);
    painter.drawImage(QPoint(interior.left() + m_glyphOffset, top), drawnGlyph(rows));
  }

  const int textHeight = lineHeight(*this);
  const int captionLeft = interior.left() + m_glyphOffset + m_glyph.width() + kCaptionStart;
  const int captionTop = interior.top() + floorHalf(interior.height() - textHeight);
  painter.setPen(palette().color(QPalette::WindowText));
  // The text may run past its rectangle, but the clip set above still keeps it inside the frame.
  painter.drawText(QRect(captionLeft, captionTop, std::max(0, interior.right() + 1 - captionLeft), textHeight),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, m_caption);
}

}  // namespace quindra::ui
