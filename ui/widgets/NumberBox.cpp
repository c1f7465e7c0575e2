#include "ui/widgets/NumberBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace quindra::ui {

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent), m_beep(&QApplication::beep) {
  // The border is painted here, in the 3D look of the design, whatever the style's own.
  setFrame(false);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setRightRoom(0);
}

QColor NumberBox::fontColor() const { return palette().color(QPalette::Text); }

// A disabled box keeps the style's grey.
void NumberBox::setFontColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Active, QPalette::Text, color);
  p.setColor(QPalette::Inactive, QPalette::Text, color);
  setPalette(p);
}

NumberBox::KeyRole NumberBox::roleOf(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return KeyRole::Enter;
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return KeyRole::Editing;
  const QString text = event.text();
  // Backspace, Delete, Escape and Tab carry control characters.
  if (text.isEmpty() || !text.front().isPrint()) return KeyRole::Editing;
  return KeyRole::Typing;
}

int NumberBox::insertionPoint() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

bool NumberBox::holdsSign() const { return text().contains(u'+') || text().contains(u'-'); }

bool NumberBox::isWhollySelected() const { return hasSelectedText() && selectionLength() == text().size(); }

void NumberBox::beep() const {
  if (m_beep) m_beep();
}

void NumberBox::setRightRoom(int pixels) { setTextMargins(kBorderWidth, kBorderWidth, kBorderWidth + pixels, kBorderWidth); }

bool NumberBox::isEditingPause(const QFocusEvent& event) { return event.reason() == Qt::PopupFocusReason; }

void NumberBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (event->reason() != Qt::MouseFocusReason && !isEditingPause(*event)) selectAll();
}

// A refused key is taken, so that nothing else acts on it: Enter presses no default button.
void NumberBox::keyPressEvent(QKeyEvent* event) {
  const KeyRole role = roleOf(*event);
  if (role == KeyRole::Editing || (role == KeyRole::Typing && acceptsTyping(event->text()))) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  beep();
  event->accept();
}

void NumberBox::paintEvent(QPaintEvent* event) {
  {
    QPainter field(this);
    field.fillRect(rect(), palette().brush(QPalette::Base));
  }
  QLineEdit::paintEvent(event);
  QPainter border(this);
  qDrawWinPanel(&border, rect(), palette(), /*sunken=*/true);
}

}  // namespace quindra::ui
