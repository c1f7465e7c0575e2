#include "ui/widgets/SpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>

namespace quindra::ui {

SpinEdit::SpinEdit(QWidget* parent)
    : QLineEdit(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)), m_beep(&QApplication::beep) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setText("0");
  connect(m_up, &QAbstractButton::clicked, this, [this] { stepBy(m_increment); });
  connect(m_down, &QAbstractButton::clicked, this, [this] { stepBy(-m_increment); });
}

long double SpinEdit::value() {
  if (text().isEmpty()) setText("0");
  bool ok = false;
  const double v = text().toDouble(&ok);
  return ok ? v : 0;
}

void SpinEdit::setValue(long double value) {
  const long double clamped = std::clamp<long double>(value, m_minimum, m_maximum);
  setText(QString::number(static_cast<long long>(clamped)));
}

void SpinEdit::stepBy(int steps) { setValue(value() + steps); }

QColor SpinEdit::fontColor() const { return palette().color(QPalette::Text); }

void SpinEdit::setFontColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Text, color);
  setPalette(p);
}

void SpinEdit::focusInEvent(QFocusEvent* event) { QLineEdit::focusInEvent(event); }

void SpinEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  setValue(value());
}

void SpinEdit::keyPressEvent(QKeyEvent* event) { QLineEdit::keyPressEvent(event); }

void SpinEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  const int w = 17;
  m_up->setGeometry(width() - w - 2, 2, w, height() / 2 - 2);
  m_down->setGeometry(width() - w - 2, height() / 2, w, height() / 2 - 2);
}

}  // namespace quindra::ui
