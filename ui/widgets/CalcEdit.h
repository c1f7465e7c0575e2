// A one-line box for a number with a button 21 px wide inside its right edge that drops
// down a pocket calculator (PopupCalculator). F2 (clickKey) opens it too; while it is open
// the box shows the calculator's display and the keyboard drives it, "=" or Enter puts its
// result into the box, a second click on the button takes its display, and Escape or a
// click elsewhere leaves the box as it was. Outside the calculator the box takes a number
// typed directly. It shows its value as ",0.##" in its locale and nothing while it is 0.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <memory>

class QAbstractButton;

namespace quindra::ui {

class PopupCalculator;

class CalcEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QColor color READ color WRITE setColor)
  Q_PROPERTY(int clickKey READ clickKey WRITE setClickKey)

public:
  static constexpr int kButtonWidth = 21;
  static constexpr int kDecimalPlaces = 2;

  explicit CalcEdit(QWidget* parent = nullptr);
  ~CalcEdit() override;

  // The value shown; text typed directly counts from the moment it is typed.
  double value() const { return m_value; }
  // Rounds to kDecimalPlaces and shows the result by the display pattern.
  void setValue(double value);
  // The display pattern ",0.##" in a locale, empty for 0.
  static QString formatValue(double value, const QLocale& locale);

  QColor color() const;
  void setColor(const QColor& color);
  int clickKey() const { return m_clickKey; }
  void setClickKey(int key);

  QAbstractButton* calculatorButton() const { return m_button; }
  // The calculator is a window of its own, not a child widget: nothing that walks the
  // box's children (the panel's rescaling, the design fonts) meets it.
  PopupCalculator* calculator() const { return m_calculator.get(); }
  bool isCalculatorOpen() const;
  void openCalculator();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void onButtonClicked();
  void takeResult(double result);
  void restoreText();
  void normaliseText();
  void updateValidator();
  void placeButton();

  int m_clickKey = Qt::Key_F2;
  double m_value = 0;
  QString m_textBeforeOpening;
  QAbstractButton* m_button = nullptr;
  std::unique_ptr<PopupCalculator> m_calculator;
};

}  // namespace quindra::ui
