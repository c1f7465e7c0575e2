#include "ui/widgets/CalcEdit.h"

#include <QKeyEvent>
#include <QLocale>
#include <QToolButton>

namespace quindra::ui {

CalcEdit::CalcEdit(QWidget* parent) : QLineEdit(parent), m_button(new QToolButton(this)) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

CalcEdit::~CalcEdit() = default;

double CalcEdit::value() const { return locale().toDouble(text()); }

void CalcEdit::setValue(double value) { setText(value == 0 ? QString() : locale().toString(value, 'f', 2)); }

QColor CalcEdit::color() const { return palette().color(QPalette::Base); }

void CalcEdit::setColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Base, color);
  setPalette(p);
}

bool CalcEdit::isCalculatorOpen() const { return false; }

void CalcEdit::keyPressEvent(QKeyEvent* event) { QLineEdit::keyPressEvent(event); }

void CalcEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  m_button->setGeometry(width() - 21 - 2, 2, 21, height() - 4);
}

}  // namespace quindra::ui
