#include "ui/widgets/FlatButton.h"

#include <QPainter>

namespace quindra::ui {

FlatButton::FlatButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::StrongFocus); }

QSize FlatButton::sizeHint() const { return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(12, 8); }

void FlatButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace quindra::ui
