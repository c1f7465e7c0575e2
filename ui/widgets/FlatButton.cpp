#include "ui/widgets/FlatButton.h"

#include <QKeyEvent>
#include <QPainter>

namespace quindra::ui {

namespace {

// Shades of the face colour, as factors of QColor::lighter and QColor::darker.
constexpr int kLightShade = 125;    // the top and left at rest; the inner ones while hovered
constexpr int kLighterShade = 150;  // the outer top and left while hovered
constexpr int kDarkShade = 135;     // the bottom and right at rest and inner while hovered; inner when pressed
constexpr int kDarkerShade = 170;   // the outer bottom and right while hovered; outer when pressed

constexpr Qt::GlobalColor kWindowFrameColour = Qt::black;
constexpr int kFocusRectInset = 4;
// Room around the caption in the size hint: the focus rectangle's inset and a pixel beyond.
constexpr int kCaptionMargin = kFocusRectInset + 1;

// One ring of relief 1 px wide along rect's edge. The top-right and bottom-left corners take
// the bottom-right colour, as a 3D frame does.
void drawRing(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight) {
  if (rect.isEmpty()) return;
  painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), topLeft);
  painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), topLeft);
  painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
  painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
}

// Every other pixel along rect's edge, starting at its top-left corner.
void drawFocusDots(QPainter& painter, const QRect& rect, const QColor& colour) {
  const auto dot = [&](int x, int y) {
    if ((x - rect.left() + y - rect.top()) % 2 == 0) painter.fillRect(QRect(x, y, 1, 1), colour);
  };
  for (int x = rect.left(); x <= rect.right(); ++x) {
    dot(x, rect.top());
    dot(x, rect.bottom());
  }
  for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
    dot(rect.left(), y);
    dot(rect.right(), y);
  }
}

}  // namespace

FlatButton::FlatButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::StrongFocus); }

void FlatButton::setText(const QString& text) {
  QAbstractButton::setText(text);
  setShortcut(QKeySequence());
}

QSize FlatButton::sizeHint() const {
  return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(2 * kCaptionMargin, 2 * kCaptionMargin);
}

void FlatButton::setHovered(bool hovered) {
  if (hovered == m_hovered) return;
  m_hovered = hovered;
  update();
}

void FlatButton::enterEvent(QEnterEvent* event) {
  setHovered(true);
  QAbstractButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event) {
  setHovered(false);
  QAbstractButton::leaveEvent(event);
}

void FlatButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

void FlatButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor face = palette().color(QPalette::Window);
  const QColor textColour = palette().color(QPalette::WindowText);
  painter.fillRect(rect(), face);

  QRect frame = rect();
  if (hasFocus()) {
    drawRing(painter, frame, kWindowFrameColour, kWindowFrameColour);
    frame.adjust(1, 1, -1, -1);
  }
  const QRect inner = frame.adjusted(1, 1, -1, -1);
  if (isDown()) {
    drawRing(painter, frame, face.darker(kDarkerShade), face.darker(kDarkerShade));
    drawRing(painter, inner, face.darker(kDarkShade), face.darker(kDarkShade));
  } else if (m_hovered && isEnabled()) {
    drawRing(painter, frame, face.lighter(kLighterShade), face.darker(kDarkerShade));
    drawRing(painter, inner, face.lighter(kLightShade), face.darker(kDarkShade));
  } else {
    drawRing(painter, frame, face.lighter(kLightShade), face.darker(kDarkShade));
  }

  painter.setPen(textColour);
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());

  if (hasFocus()) {
    drawFocusDots(painter, rect().adjusted(kFocusRectInset, kFocusRectInset, -kFocusRectInset, -kFocusRectInset),
                  textColour);
  }
}

}  // namespace quindra::ui
