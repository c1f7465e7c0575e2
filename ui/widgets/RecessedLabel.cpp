/*
 * Paints one line of text in three offset passes that make it look sunk into the panel, and keeps
 * the widget's size in step with it. Changes of text, font or autoSize all lead to fitToText,
 * which resizes to sizeHint only while autoSize is on.
 */
#include "ui/widgets/RecessedLabel.h"

#include <QEvent>
#include <QPainter>

#include "ui/widgets/DisplayText.h"

namespace quindra::ui {

namespace {

// The relief: the highlight below and to the right, the shadow above and to the left, and
// the text itself last, over both.
struct TextPass {
  QPoint offset;
  QPalette::ColorRole colour;
};
constexpr TextPass kRecessedPasses[] = {
    {{1, 1}, QPalette::Light},
    {{-1, -1}, QPalette::Dark},
    {{0, 0}, QPalette::WindowText},
};

}  // namespace

RecessedLabel::RecessedLabel(QWidget* parent) : QWidget(parent) {
  registerDisplayTextAccessible<RecessedLabel>();
  setFocusPolicy(Qt::NoFocus);
  // Qt then skips erasing the background, so paintEvent has to fill the whole rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  fitToText();
}

void RecessedLabel::setText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  publishDisplayText(*this, m_text);
  fitToText();
  // Needed besides the resize: a new text of the same width, or autoSize off, changes no size and
  // would bring no repaint.
  update();
}

void RecessedLabel::setAlignment(Qt::Alignment alignment) {
  m_alignment = alignment;
  update();
}

void RecessedLabel::setAutoSize(bool on) {
  m_autoSize = on;
  fitToText();
}

QSize RecessedLabel::sizeHint() const {
  const QString measured = m_text.isEmpty() ? QStringLiteral(" ") : m_text;
  return {fontMetrics().horizontalAdvance(measured), lineHeight(*this)};
}

void RecessedLabel::fitToText() {
  if (m_autoSize) resize(sizeHint());
}

void RecessedLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) fitToText();
  QWidget::changeEvent(event);
}

void RecessedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  // Only the horizontal part of the alignment counts; vertical flags give way to the top.
  const int flags = static_cast<int>(m_alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine |
                    Qt::TextDontClip;
  for (const TextPass& pass : kRecessedPasses) {
    painter.setPen(palette().color(pass.colour));
    painter.drawText(rect().translated(pass.offset), flags, m_text);
  }
}

}  // namespace quindra::ui
