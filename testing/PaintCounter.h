// Counts the paint events a widget gets and gathers the area they cover, watching from
// outside as an event filter. Header only: its users link Qt Widgets themselves.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace quindra::testing_support {

class PaintCounter : public QObject {
public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }

  int count = 0;
  QRegion painted;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++count;
      painted += static_cast<QPaintEvent*>(event)->region();
    }
    return false;
  }
};

}  // namespace quindra::testing_support
