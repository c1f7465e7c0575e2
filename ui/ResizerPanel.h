// The command panel: a raised panel in a colour of its own, which keeps everything inside
// it in proportion to its own size. Its children inherit its colour as their background.
#pragma once

#include <QColor>
#include <QFrame>

namespace quindra::ui {

class ResizerPanel : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QColor color READ color WRITE setColor)

public:
  explicit ResizerPanel(QWidget* parent = nullptr);

  QColor color() const;
  void setColor(const QColor& color);
};

}  // namespace quindra::ui
