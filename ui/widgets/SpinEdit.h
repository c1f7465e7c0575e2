// A one-line box for a whole number from minimum to maximum, with two stacked arrow buttons
// 17 px wide inside its right edge (up above down), which never take the focus. The arrows
// and Up/Down step by increment, PageUp and PageDown by pageSize; an arrow steps as it goes
// down and, held, repeats after 400 ms, then every 100 ms.
#pragma once

#include "ui/widgets/NumberBox.h"

class QAbstractButton;

namespace quindra::ui {

class SpinEdit : public NumberBox {
  Q_OBJECT
  Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
  Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
  Q_PROPERTY(int increment READ increment WRITE setIncrement)
  Q_PROPERTY(int pageSize READ pageSize WRITE setPageSize)

public:
  static constexpr int kButtonWidth = 17;
  static constexpr int kRepeatDelayMs = 400;
  static constexpr int kRepeatIntervalMs = 100;

  explicit SpinEdit(QWidget* parent = nullptr);

  // The text read as a decimal number in the widget's locale, not clamped; an empty box is
  // first filled with "0", and a text that is no number reads 0.
  long double value();
  // Clamps to minimum..maximum and writes the nearest whole number (halves away from zero)
  // without grouping.
  void setValue(long double value);

  int minimum() const { return m_minimum; }
  void setMinimum(int minimum) { m_minimum = minimum; }
  int maximum() const { return m_maximum; }
  void setMaximum(int maximum) { m_maximum = maximum; }
  int increment() const { return m_increment; }
  void setIncrement(int increment) { m_increment = increment; }
  int pageSize() const { return m_pageSize; }
  void setPageSize(int pageSize) { m_pageSize = pageSize; }

  QAbstractButton* upButton() const { return m_up; }
  QAbstractButton* downButton() const { return m_down; }

protected:
  // On losing the focus the text is read again and shown, so it ends a whole number in range.
  void focusOutEvent(QFocusEvent* event) override;
  // Digits, and "+" or "-" as the first character while the text holds no sign.
  bool acceptsTyping(const QString& typed) const override;
  // Up, Down, PageUp and PageDown step; other keys go through the typing filter.
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void stepBy(long double delta);
  void layoutButtons();

  int m_minimum = 0;
  int m_maximum = 100;
  int m_increment = 1;
  int m_pageSize = 10;
  QAbstractButton* m_up = nullptr;
  QAbstractButton* m_down = nullptr;
};

}  // namespace quindra::ui
