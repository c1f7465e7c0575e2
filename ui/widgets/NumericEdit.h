// A one-line box for a whole number, shown with thousands grouping in the widget's locale
// and negatives in parentheses (",0;(,0)"), with no range limit. Reading tolerates what the
// pupil typed or pasted: see value().
#pragma once

#include "ui/widgets/NumberBox.h"

namespace quindra::ui {

class NumericEdit : public NumberBox {
  Q_OBJECT

public:
  explicit NumericEdit(QWidget* parent = nullptr);

  // The number made of the digits and decimal separators of the text, negative when the text
  // holds "-" or "(". An empty box is first filled with "0"; a text without a digit, or one
  // whose digits make no number, beeps and reads 0.
  long double value();
  // Writes the value by the display pattern, rounded to a whole number with halves away from
  // zero; a text that already reads this value is kept as it is.
  void setValue(long double value);

protected:
  // On losing the focus the text is written again by the pattern.
  void focusOutEvent(QFocusEvent* event) override;
  // Digits, and "+" or "-" at the start while the text holds no sign or is wholly selected.
  bool acceptsTyping(const QString& typed) const override;
};

}  // namespace quindra::ui
