/*
 * Keeps its number only as text: value() parses the text at each call, and setValue() and the loss
 * of focus write it back in the grouped pattern.
 */
#include "ui/widgets/NumericEdit.h"

#include <QFocusEvent>
#include <algorithm>

#include "ui/widgets/NumberText.h"

namespace quindra::ui {

NumericEdit::NumericEdit(QWidget* parent) : NumberBox(parent) { setText(QStringLiteral("0")); }

long double NumericEdit::value() {
  if (text().isEmpty()) setText(QStringLiteral("0"));
  if (const auto read = readDigitsOf(text(), locale())) return *read;
  beep();
  return 0;
}

// The comparison reads quietly: showing a value is no occasion to beep.
void NumericEdit::setValue(long double value) {
  // A typed "1234" thus stays ungrouped after setValue(1234), until the focus leaves.
  if (const auto read = readDigitsOf(text(), locale()); read && *read == value) return;
  setText(formatGrouped(value, locale()));
}

void NumericEdit::focusOutEvent(QFocusEvent* event) {
  NumberBox::focusOutEvent(event);
  if (!isEditingPause(*event)) setText(formatGrouped(value(), locale()));
}

bool NumericEdit::acceptsTyping(const QString& typed) const {
  // With "-5" wholly selected, "+" is accepted because it replaces the old sign too.
  if (typed == u"+" || typed == u"-") return insertionPoint() == 0 && (!holdsSign() || isWhollySelected());
  return std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace quindra::ui
