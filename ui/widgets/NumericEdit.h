// A one-line box for a whole number, shown with thousands grouping in the widget's locale
// and negatives in parentheses (",0;(,0)"). Reading tolerates what the pupil typed or
// pasted: see value().
#pragma once

#include <QColor>
#include <QLineEdit>
#include <functional>

namespace quindra::ui {

class NumericEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)

public:
  explicit NumericEdit(QWidget* parent = nullptr);

  // The value the text reads as. An empty box is first filled with "0"; a text without a
  // digit beeps and reads 0.
  long double value();
  // Writes the value by the display pattern; a text that already reads this value is kept.
  void setValue(long double value);

  QColor fontColor() const;
  void setFontColor(const QColor& color);

  // What sounds the beep (the application's by default).
  void setBeep(std::function<void()> beep) { m_beep = std::move(beep); }

protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::function<void()> m_beep;
};

}  // namespace quindra::ui
