/*
 * Runs a pocket calculator in a popup. Clicked buttons and typed characters meet in pressKey,
 * which feeds the Calculator and emits its new display. Every way of closing ends in finish, which
 * uses m_open to emit just one of resultTaken and dismissed per closing. popUp has to come first:
 * while m_open is false, keys and closing calls do nothing.
 */
#include "ui/widgets/PopupCalculator.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <optional>

namespace quindra::ui {

namespace {

constexpr int kKeyFontPixels = 11;
constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

std::optional<Calculator::Key> keyForCharacter(QChar c, const QLocale& locale) {
  if (c >= u'0' && c <= u'9') return Calculator::digitKey(c.unicode() - u'0');
  switch (c.unicode()) {
    case u'+': return Calculator::Key::Add;
    case u'-': return Calculator::Key::Subtract;
    case u'*': return Calculator::Key::Multiply;
    case u'/': return Calculator::Key::Divide;
    case u'=': return Calculator::Key::Equals;
    case u'c':
    case u'C': return Calculator::Key::Clear;
    case u'.':
    case u',': return Calculator::Key::Decimal;
    case u'_': return Calculator::Key::Negate;
  }
  // Both "." and "," work in any locale; this adds a separator that is neither.
  if (QString(c) == locale.decimalPoint()) return Calculator::Key::Decimal;
  return std::nullopt;
}

}  // namespace

QPoint calculatorPopupPosition(const QRect& box, const QSize& popup, const QRect& screen) {
  // Edges are sums because QRect::right() and bottom() lie one pixel short of them. A box at x
  // 100, 80 wide, puts a popup 104 wide at 100 + 80 - 104 = 76.
  int x = box.x() + box.width() - popup.width();
  int y = box.y() + box.height();
  const int screenBottom = screen.y() + screen.height();
  // With a box at y 700, 24 high, and a screen ending at 800, a popup 127 high would reach 851, so
  // it goes above, at 573.
  if (y + popup.height() > screenBottom) {
    const int above = box.y() - popup.height();
    // Where neither side has room, the calculator covers the box rather than leave the screen.
    y = above >= screen.y() ? above : std::max(screen.y(), screenBottom - popup.height());
  }
  x = std::min(x, screen.x() + screen.width() - popup.width());
  // The left edge is clamped last, so it stays on a screen narrower than the popup.
  x = std::max(x, screen.x());
  return {x, y};
}

// The raised panel is the calculator's whole frame: no platform may add one around it.
PopupCalculator::PopupCalculator(QWidget* parent) : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint) {
  setFrameStyle(QFrame::WinPanel | QFrame::Raised);
  setFixedSize(kWidth, kHeight);
  using Key = Calculator::Key;
  const Key grid[4][4] = {
      {Key::Digit7, Key::Digit8, Key::Digit9, Key::Divide},
      {Key::Digit4, Key::Digit5, Key::Digit6, Key::Multiply},
      {Key::Digit1, Key::Digit2, Key::Digit3, Key::Subtract},
      {Key::Digit0, Key::Decimal, Key::Negate, Key::Add},
  };
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) addKey(grid[row][column], row, column);
  }
  addKey(Key::Clear, 4, 0);
  addKey(Key::Backspace, 4, 1);
  addKey(Key::Equals, 4, 2, 2);
}

void PopupCalculator::addKey(Calculator::Key key, int row, int column, int columnSpan) {
  auto* button = new QToolButton(this);
  // A click must not move the focus to a button, or typed keys would go there instead of to the
  // popup.
  button->setFocusPolicy(Qt::NoFocus);
  button->setText(Calculator::label(key, locale()));
  QFont keyFont = button->font();
  keyFont.setPixelSize(kKeyFontPixels);
  keyFont.setBold(true);
  button->setFont(keyFont);
  const int pitch = kKeySize + kKeySpacing;
  // A wide key also covers the gaps it spans: "=" is 2 × 23 - 2 = 44 px wide and starts at 7 + 2 ×
  // 23 = 53, ending at 97, one margin short of 104.
  button->setGeometry(kMargin + column * pitch, kMargin + row * pitch, columnSpan * pitch - kKeySpacing, kKeySize);
  connect(button, &QAbstractButton::clicked, this, [this, key] { pressKey(key); });
  m_keys.emplace(key, button);
}

QAbstractButton* PopupCalculator::keyButton(Calculator::Key key) const {
  const auto found = m_keys.find(key);
  return found != m_keys.end() ? found->second : nullptr;
}

void PopupCalculator::popUp(double value, const QPoint& topLeft) {
  m_calculator = Calculator(locale());
  m_calculator.start(value);
  // Undoes what an earlier press on the toggle widget set, so that other closing clicks are
  // replayed again.
  setAttribute(Qt::WA_NoMouseReplay, false);
  move(topLeft);
  m_open = true;
  show();
  emit displayChanged(m_calculator.display());
}

void PopupCalculator::pressKey(Calculator::Key key) {
  if (!m_open) return;
  m_calculator.press(key);
  emit displayChanged(m_calculator.display());
  // The display is emitted before closing; an error keeps the calculator open to show it.
  if (key == Calculator::Key::Equals && !m_calculator.hasError()) finish(true);
}

bool PopupCalculator::handleKey(const QKeyEvent& event) {
  if (!m_open) return false;
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  // Tested before the characters, so a toggle key that is also a calculator key closes. The keypad
  // modifier is ignored, and 0 means no toggle key.
  if (m_toggleKey != 0 && event.key() == m_toggleKey && modifiers == Qt::NoModifier) {
    take();
    return true;
  }
  // Shift is not among these, since characters such as "*" and "_" may need it.
  if (modifiers & kCommandModifiers) return false;
  switch (event.key()) {
    case Qt::Key_Escape: dismiss(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: pressKey(Calculator::Key::Equals); return true;
    case Qt::Key_Backspace: pressKey(Calculator::Key::Backspace); return true;
    default: break;
  }
  const QString text = event.text();
  if (text.size() != 1) return false;
  const std::optional<Calculator::Key> key = keyForCharacter(text.front(), locale());
  if (!key) return false;
  pressKey(*key);
  return true;
}

void PopupCalculator::take() { finish(m_calculator.value().has_value()); }

void PopupCalculator::dismiss() { finish(false); }

void PopupCalculator::finish(bool withResult) {
  if (!m_open) return;
  // Cleared before hide(), which runs hideEvent and so finish(false) again; were m_open still
  // true, dismissed would be emitted ahead of the result.
  m_open = false;
  hide();
  if (withResult) {
    emit resultTaken(*m_calculator.value());
  } else {
    emit dismissed();
  }
}

void PopupCalculator::keyPressEvent(QKeyEvent* event) {
  if (handleKey(*event)) {
    event->accept();
  } else {
    QFrame::keyPressEvent(event);
  }
}

void PopupCalculator::mousePressEvent(QMouseEvent* event) {
  if (m_toggleWidget && m_toggleWidget->isVisible()) {
    // An open popup receives presses made outside it too, so the toggle widget is found by
    // comparing global coordinates.
    const QRect toggle(m_toggleWidget->mapToGlobal(QPoint(0, 0)), m_toggleWidget->size());
    if (toggle.contains(event->globalPosition().toPoint())) {
      // The press only closes the calculator; replayed, it would open it again.
      setAttribute(Qt::WA_NoMouseReplay);
      take();
      event->accept();
      return;
    }
  }
  // A Qt::Popup closes itself on a press outside it; hideEvent makes that a dismissal.
  QFrame::mousePressEvent(event);
}

void PopupCalculator::hideEvent(QHideEvent* event) {
  QFrame::hideEvent(event);
  // Does nothing after take() or dismiss(); it matters when the popup is hidden by other means.
  finish(false);
}

void PopupCalculator::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // Only the button is relabelled; a running calculation keeps the locale it got in popUp.
    if (QAbstractButton* decimal = keyButton(Calculator::Key::Decimal)) {
      decimal->setText(Calculator::label(Calculator::Key::Decimal, locale()));
    }
  }
}

}  // namespace quindra::ui
