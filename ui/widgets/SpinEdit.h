// A one-line box for a whole number from minimum to maximum, with two stacked arrow buttons
// 17 px wide inside its right edge. The arrows and Up/Down step by increment, PageUp and
// PageDown by pageSize; a held arrow repeats after 400 ms, then every 100 ms.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <functional>

class QAbstractButton;

namespace quindra::ui {

class SpinEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
  Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
  Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
  Q_PROPERTY(int increment READ increment WRITE setIncrement)
  Q_PROPERTY(int pageSize READ pageSize WRITE setPageSize)

public:
  explicit SpinEdit(QWidget* parent = nullptr);

  // The text read as a decimal number, not clamped; an empty box is first filled with "0",
  // and a text that is no number reads 0.
  long double value();
  // Clamps to minimum..maximum and writes a whole number without grouping.
  void setValue(long double value);

  int minimum() const { return m_minimum; }
  void setMinimum(int minimum) { m_minimum = minimum; }
  int maximum() const { return m_maximum; }
  void setMaximum(int maximum) { m_maximum = maximum; }
  int increment() const { return m_increment; }
  void setIncrement(int increment) { m_increment = increment; }
  int pageSize() const { return m_pageSize; }
  void setPageSize(int pageSize) { m_pageSize = pageSize; }

  QColor fontColor() const;
  void setFontColor(const QColor& color);

  QAbstractButton* upButton() const { return m_up; }
  QAbstractButton* downButton() const { return m_down; }

  void setBeep(std::function<void()> beep) { m_beep = std::move(beep); }

protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void stepBy(int steps);

  int m_minimum = 0;
  int m_maximum = 100;
  int m_increment = 1;
  int m_pageSize = 10;
  QAbstractButton* m_up = nullptr;
  QAbstractButton* m_down = nullptr;
  std::function<void()> m_beep;
};

}  // namespace quindra::ui
