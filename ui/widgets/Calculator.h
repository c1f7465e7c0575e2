// The pocket calculator's arithmetic and display, without widgets: keys go in, the text of
// its display comes out. It computes in full double precision while it runs; its display
// shows an entry as typed, and a result to kDisplayDigits significant digits.
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace quindra::ui {

class Calculator {
public:
  enum class Key {
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Decimal, Negate, Add, Subtract, Multiply, Divide, Equals, Backspace, Clear,
  };
  static constexpr Key kAllKeys[] = {
      Key::Digit0, Key::Digit1, Key::Digit2, Key::Digit3,   Key::Digit4,   Key::Digit5, Key::Digit6,
      Key::Digit7, Key::Digit8, Key::Digit9, Key::Decimal,  Key::Negate,   Key::Add,    Key::Subtract,
      Key::Multiply, Key::Divide, Key::Equals, Key::Backspace, Key::Clear,
  };

  // Digits an entry takes at most; what follows is ignored.
  static constexpr int kMaxEntryDigits = 12;
  static constexpr int kDisplayDigits = 12;
  static constexpr const char* kErrorText = "Errore";

  explicit Calculator(const QLocale& locale = QLocale());

  // Starts afresh showing value, as when the calculator drops down: the next digit begins
  // a new number, an operator takes value as its first operand.
  void start(double value);
  void press(Key key);

  // The error state follows a division by zero or a result beyond the range of a double;
  // "C" or a new number leaves it.
  bool hasError() const { return m_error; }
  QString display() const;
  // The number the display shows; none in the error state.
  std::optional<double> value() const;

  // The key's label in a locale: "0".."9", the decimal separator, "±", "+", "-", "*", "/",
  // "=", "<-", "C".
  static QString label(Key key, const QLocale& locale);
  static Key digitKey(int digit);

private:
  enum class Operator { Add, Subtract, Multiply, Divide };

  void pressDigit(int digit);
  void pressDecimal();
  void pressNegate();
  void pressBackspace();
  void pressOperator(Operator op);
  void pressEquals();
  void clear();
  void beginEntry();
  // Applies the pending operator to the accumulator and the current number.
  bool evaluate();
  double current() const;

  QLocale m_locale;
  // The entry being typed: ASCII digits with at most one '.', its sign apart.
  QString m_entry;
  bool m_negativeEntry = false;
  bool m_entering = false;
  double m_shown = 0;
  double m_accumulator = 0;
  std::optional<Operator> m_pending;
  bool m_error = false;
};

}  // namespace quindra::ui
