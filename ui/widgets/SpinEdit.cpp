#include "ui/widgets/SpinEdit.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <qdrawutil.h>

#include "ui/widgets/NumberText.h"

namespace quindra::ui {

namespace {

// A small flat button in the button colour with a filled triangle, drawn the same in every
// style: a thin raised edge at rest, a plain dark one while pressed, the arrow then a pixel
// lower and to the right.
class ArrowButton : public QAbstractButton {
public:
  ArrowButton(Qt::ArrowType arrow, QWidget* parent) : QAbstractButton(parent), m_arrow(arrow) {}

  QSize sizeHint() const override { return {SpinEdit::kButtonWidth, SpinEdit::kButtonWidth}; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Button));
    if (isDown()) {
      qDrawPlainRect(&painter, rect(), palette().color(QPalette::Dark));
    } else {
      qDrawShadePanel(&painter, rect(), palette(), /*sunken=*/false);
    }
    drawArrow(painter);
  }

private:
  static constexpr int kSmallestArrowWidth = 5;
  static constexpr int kSmallestArrowHeight = 4;

  void drawArrow(QPainter& painter) const {
    if (width() < kSmallestArrowWidth || height() < kSmallestArrowHeight) return;
    // Half the base: a quarter of the width inside the edges, no more than a third of the height.
    const int half = std::max(1, std::min((width() - 4) / 4, (height() - 2) / 3));
    const int shift = isDown() ? 1 : 0;
    const int centre = (width() - 1) / 2 + shift;
    const int top = (height() - half - 1) / 2 + shift;
    const int bottom = top + half;
    QPolygon triangle;
    if (m_arrow == Qt::UpArrow) {
      triangle << QPoint(centre, top) << QPoint(centre + half, bottom) << QPoint(centre - half, bottom);
    } else {
      triangle << QPoint(centre - half, top) << QPoint(centre + half, top) << QPoint(centre, bottom);
    }
    const QColor ink = palette().color(QPalette::ButtonText);
    painter.setPen(ink);
    painter.setBrush(ink);
    painter.drawPolygon(triangle);
  }

  Qt::ArrowType m_arrow;
};

QAbstractButton* makeArrowButton(Qt::ArrowType arrow, const QString& name, QWidget* parent) {
  auto* button = new ArrowButton(arrow, parent);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRepeat(true);
  button->setAutoRepeatDelay(SpinEdit::kRepeatDelayMs);
  button->setAutoRepeatInterval(SpinEdit::kRepeatIntervalMs);
  button->setAccessibleName(name);
  return button;
}

}  // namespace

SpinEdit::SpinEdit(QWidget* parent)
    : NumberBox(parent),
      m_up(makeArrowButton(Qt::UpArrow, QStringLiteral("Aumenta"), this)),
      m_down(makeArrowButton(Qt::DownArrow, QStringLiteral("Diminuisci"), this)) {
  setText(QStringLiteral("0"));
  setRightRoom(kButtonWidth);
  // A step comes as the button goes down, and again at each repeat while it is held.
  connect(m_up, &QAbstractButton::pressed, this, [this] { stepBy(m_increment); });
  connect(m_down, &QAbstractButton::pressed, this, [this] { stepBy(-m_increment); });
  layoutButtons();
}

long double SpinEdit::value() {
  if (text().isEmpty()) setText(QStringLiteral("0"));
  return readDecimal(text(), locale()).value_or(0.0L);
}

void SpinEdit::setValue(long double value) {
  const long double lowest = m_minimum;
  const long double highest = std::max(m_minimum, m_maximum);
  const long double bounded = std::isnan(value) ? lowest : std::clamp(value, lowest, highest);
  setText(QString::number(static_cast<qlonglong>(std::round(bounded))));
}

void SpinEdit::stepBy(long double delta) { setValue(value() + delta); }

void SpinEdit::focusOutEvent(QFocusEvent* event) {
  NumberBox::focusOutEvent(event);
  if (!isEditingPause(*event)) setValue(value());
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      stepBy(m_increment);
      return;
    case Qt::Key_Down:
      stepBy(-m_increment);
      return;
    case Qt::Key_PageUp:
      stepBy(m_pageSize);
      return;
    case Qt::Key_PageDown:
      stepBy(-m_pageSize);
      return;
    default:
      NumberBox::keyPressEvent(event);
  }
}

bool SpinEdit::acceptsTyping(const QString& typed) const {
  if (typed == u"+" || typed == u"-") return insertionPoint() == 0 && !holdsSign();
  return std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); });
}

void SpinEdit::resizeEvent(QResizeEvent* event) {
  NumberBox::resizeEvent(event);
  layoutButtons();
}

// The buttons fill the height inside the border, the upper one taking the odd pixel, so they
// follow the box whenever its size changes.
void SpinEdit::layoutButtons() {
  const QRect inside = rect().marginsRemoved(QMargins(kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth));
  const int buttonWidth = std::clamp(inside.width(), 0, kButtonWidth);
  const int height = std::max(0, inside.height());
  const int upHeight = (height + 1) / 2;
  const int left = inside.left() + std::max(0, inside.width()) - buttonWidth;
  m_up->setGeometry(left, inside.top(), buttonWidth, upHeight);
  m_down->setGeometry(left, inside.top() + upHeight, buttonWidth, height - upHeight);
}

}  // namespace quindra::ui
