// A flat push button on the panel colour: a 1-pixel relief frame at rest, a raised 2-pixel one
// while the pointer is over it, a sunken 2-pixel one while pressed; when focused, a
// window-frame outline at its edge and a dotted focus rectangle inside. It takes the focus
// when the left mouse button goes down and clicks when it is released over it; Space clicks
// it on release and Enter on press. Its caption is shown as written: an "&" makes no
// accelerator key.
#pragma once

#include <QAbstractButton>

namespace quindra::ui {

class FlatButton : public QAbstractButton {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText)

public:
  explicit FlatButton(QWidget* parent = nullptr);

  void setText(const QString& text);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void setHovered(bool hovered);

  bool m_hovered = false;
};

}  // namespace quindra::ui
