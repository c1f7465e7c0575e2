// One line of device-font text shaped once and drawn again from that shaping.
// QPainter::drawText(QPointF, QString) finds its font engines and shapes the string on every
// call, which costs more than drawing its glyphs; a kept QTextLayout hands the same glyphs
// to the same painter path, so where it can place the baseline exactly it paints the very
// pixels drawText paints.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QString>
#include <QTextLayout>

namespace quindra::host {

class LaidOutText {
public:
  // font is the painter's own (after QPainter::setFont, resolved for its device), and
  // direction the painter's layout direction.
  LaidOutText(const QString& text, const QFont& font, Qt::LayoutDirection direction);
  LaidOutText(const LaidOutText&) = delete;
  LaidOutText& operator=(const LaidOutText&) = delete;

  // Draws the text as painter.drawText(baseline, text) would, with the painter's pen and
  // transform, the painter in the font and direction the text was laid out in. False, and
  // nothing drawn, where it cannot: a text that drawText shows otherwise than as one plain
  // line (control characters, line breaks, soft hyphens), or a baseline height that the
  // layout's positions, in 1/64ths, cannot hold.
  bool draw(QPainter& painter, const QPointF& baseline) const;

private:
  QTextLayout m_layout;
  bool m_drawable = false;
};

// The text laid out in the painter's current font and layout direction, for its device.
// The last few hundred are kept, one set for each thread: a repaint draws the same texts
// again. The reference holds until the next call on the same thread.
const LaidOutText& laidOutText(const QPainter& painter, const QString& text);

}  // namespace quindra::host
