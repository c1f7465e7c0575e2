#include "ui/widgets/StatusPane.h"

#include <QPainter>

namespace quindra::ui {

StatusPane::StatusPane(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void StatusPane::setGlyph(const QPixmap& glyph) { m_glyph = glyph; update(); }
void StatusPane::setFillColor(const QColor& color) { m_fillColor = color; update(); }
void StatusPane::setGlyphOffset(int offset) { m_glyphOffset = offset; update(); }
void StatusPane::setCaption(const QString& caption) { m_caption = caption; update(); }

void StatusPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.fillRect(rect().adjusted(2, 2, -2, -2), m_fillColor);
  painter.drawPixmap(m_glyphOffset + 2, 2, m_glyph);
  painter.drawText(rect().adjusted(89, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
}

}  // namespace quindra::ui
