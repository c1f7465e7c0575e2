// The drop-down pocket calculator: a raised panel of 21 × 21 px keys in five rows. It has
// no display of its own (the box that opened it shows displayChanged). While open it holds
// the keyboard, as a Qt::Popup does: keys reach its keyPressEvent. "=" and a press on the
// toggle widget (the box's button) close it with a result; Escape and a click anywhere
// else close it without one.
#pragma once

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <map>

#include "ui/widgets/Calculator.h"

class QAbstractButton;
class QKeyEvent;

namespace quindra::ui {

// Where the calculator's top-left corner goes: just below the box with their right edges
// together; above the box where the screen has no room below; kept inside the screen
// sideways. All rectangles in global coordinates.
QPoint calculatorPopupPosition(const QRect& box, const QSize& popup, const QRect& screen);

class PopupCalculator : public QFrame {
  Q_OBJECT

public:
  static constexpr int kWidth = 104;
  static constexpr int kHeight = 127;
  static constexpr int kKeySize = 21;
  // 4 keys across and 5 down, with kKeySpacing between them and kMargin around them, fill
  // 104 × 127 exactly: 7 + 4·21 + 3·2 + 7 = 104 and 7 + 5·21 + 4·2 + 7 = 127.
  static constexpr int kKeySpacing = 2;
  static constexpr int kMargin = 7;

  explicit PopupCalculator(QWidget* parent = nullptr);

  // Shows the calculator with its top-left corner at topLeft (global), starting from value.
  void popUp(double value, const QPoint& topLeft);
  bool isOpen() const { return m_open; }

  // A press on widget, or the key, while open closes the calculator taking its display.
  void setToggleWidget(QWidget* widget) { m_toggleWidget = widget; }
  void setToggleKey(int key) { m_toggleKey = key; }

  const Calculator& calculator() const { return m_calculator; }
  QAbstractButton* keyButton(Calculator::Key key) const;

  // As a click on the key: "=" closes with the result unless it ends in the error state.
  void pressKey(Calculator::Key key);
  // A key typed while open; false for a key the calculator has no use for.
  bool handleKey(const QKeyEvent& event);
  // Closes taking the display (as the box's value); in the error state, as dismiss().
  void take();
  // Closes without a result.
  void dismiss();

signals:
  void displayChanged(const QString& display);
  void resultTaken(double value);
  void dismissed();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void addKey(Calculator::Key key, int row, int column, int columnSpan = 1);
  void finish(bool withResult);

  Calculator m_calculator;
  std::map<Calculator::Key, QAbstractButton*> m_keys;
  QWidget* m_toggleWidget = nullptr;
  int m_toggleKey = 0;
  bool m_open = false;
};

}  // namespace quindra::ui
