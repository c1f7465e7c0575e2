// A one-line box for a number with a button 21 px wide inside its right edge that drops
// down a pocket calculator (PopupCalculator). F2 (clickKey) opens it too; while it is open
// the keyboard drives it, "=" or Enter puts its result into the box and Escape leaves the
// box as it was. The box shows its value as ",0.##" and nothing while the value is 0.
#pragma once

#include <QColor>
#include <QLineEdit>

class QAbstractButton;

namespace quindra::ui {

class PopupCalculator;

class CalcEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QColor color READ color WRITE setColor)
  Q_PROPERTY(int clickKey READ clickKey WRITE setClickKey)

public:
  explicit CalcEdit(QWidget* parent = nullptr);
  ~CalcEdit() override;

  double value() const;
  void setValue(double value);

  QColor color() const;
  void setColor(const QColor& color);
  int clickKey() const { return m_clickKey; }
  void setClickKey(int key) { m_clickKey = key; }

  QAbstractButton* calculatorButton() const { return m_button; }
  PopupCalculator* calculator() const { return m_calculator; }
  bool isCalculatorOpen() const;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  int m_clickKey = Qt::Key_F2;
  QAbstractButton* m_button = nullptr;
  PopupCalculator* m_calculator = nullptr;
};

}  // namespace quindra::ui
