// A flat push button on the panel colour: a thin relief frame at rest, a raised 2-pixel one
// while the pointer is over it, a sunken one while pressed; when focused, a window-frame
// outline and a dotted focus rectangle. It takes the focus when the mouse button goes down
// and clicks when it is released over it; Space and Enter click it from the keyboard.
#pragma once

#include <QAbstractButton>

namespace quindra::ui {

class FlatButton : public QAbstractButton {
  Q_OBJECT

public:
  explicit FlatButton(QWidget* parent = nullptr);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quindra::ui
