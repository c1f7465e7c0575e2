#include "ui/widgets/NumericEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLocale>

namespace quindra::ui {

NumericEdit::NumericEdit(QWidget* parent) : QLineEdit(parent), m_beep(&QApplication::beep) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setText("0");
}

long double NumericEdit::value() {
  if (text().isEmpty()) setText("0");
  return static_cast<long double>(locale().toDouble(text()));
}

void NumericEdit::setValue(long double value) { setText(locale().toString(static_cast<double>(value), 'f', 0)); }

QColor NumericEdit::fontColor() const { return palette().color(QPalette::Text); }

void NumericEdit::setFontColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Text, color);
  setPalette(p);
}

void NumericEdit::focusInEvent(QFocusEvent* event) { QLineEdit::focusInEvent(event); }
void NumericEdit::focusOutEvent(QFocusEvent* event) { QLineEdit::focusOutEvent(event); }
void NumericEdit::keyPressEvent(QKeyEvent* event) { QLineEdit::keyPressEvent(event); }

}  // namespace quindra::ui
