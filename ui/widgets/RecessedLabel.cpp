#include "ui/widgets/RecessedLabel.h"

#include <QEvent>
#include <QPainter>

namespace quindra::ui {

RecessedLabel::RecessedLabel(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(true);
}

void RecessedLabel::setText(const QString& text) { m_text = text; fitToText(); update(); }
void RecessedLabel::setAlignment(Qt::Alignment alignment) { m_alignment = alignment; update(); }
void RecessedLabel::setAutoSize(bool on) { m_autoSize = on; fitToText(); }

QSize RecessedLabel::sizeHint() const { return fontMetrics().size(Qt::TextSingleLine, m_text); }

void RecessedLabel::fitToText() {
  if (m_autoSize) resize(sizeHint());
}

void RecessedLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) fitToText();
  QWidget::changeEvent(event);
}

void RecessedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawText(rect(), static_cast<int>(m_alignment), m_text);
}

}  // namespace quindra::ui
