#include "ui/ResizerPanel.h"

namespace quindra::ui {

ResizerPanel::ResizerPanel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setAutoFillBackground(true);
}

QColor ResizerPanel::color() const { return palette().color(QPalette::Window); }

void ResizerPanel::setColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
}

}  // namespace quindra::ui
