/*
 * Works as a state machine driven by press. The current number is m_entry while digits are being
 * typed and m_shown otherwise; current() hides the difference from the operators. An operator
 * stores its left operand in m_accumulator and itself in m_pending, and the next operator or "="
 * evaluates the pair. Calculation therefore runs strictly left to right: 2 + 3 * 4 = gives 20. An
 * error blocks the operators, "=", sign and backspace until clear or a new entry resets it.
 */
#include "ui/widgets/Calculator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quindra::ui {

namespace {

constexpr QChar kEntryPoint = u'.';

int digitCount(const QString& entry) {
  int count = 0;
  for (QChar c : entry) count += c.isDigit() ? 1 : 0;
  return count;
}

}  // namespace

Calculator::Calculator(const QLocale& locale) : m_locale(locale) {
  m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
}

void Calculator::start(double value) {
  clear();
  m_shown = std::isfinite(value) ? value : 0;
}

void Calculator::press(Key key) {
  switch (key) {
    case Key::Decimal: return pressDecimal();
    case Key::Negate: return pressNegate();
    case Key::Add: return pressOperator(Operator::Add);
    case Key::Subtract: return pressOperator(Operator::Subtract);
    case Key::Multiply: return pressOperator(Operator::Multiply);
    case Key::Divide: return pressOperator(Operator::Divide);
    case Key::Equals: return pressEquals();
    case Key::Backspace: return pressBackspace();
    case Key::Clear: return clear();
    // What is left are the digits, so Digit0 to Digit9 must stay consecutive in Key, and a new key
    // needs a case above.
    default: return pressDigit(static_cast<int>(key) - static_cast<int>(Key::Digit0));
  }
}

QString Calculator::display() const {
  if (m_error) return QString::fromLatin1(kErrorText);
  // An entry is shown as typed rather than formatted from its number, so a trailing point or the
  // zeros of "1.50" stay visible.
  if (m_entering) {
    QString shown = m_entry;
    shown.replace(kEntryPoint, m_locale.decimalPoint());
    return m_negativeEntry ? m_locale.negativeSign() + shown : shown;
  }
  // 0.0 rather than -0.0, so that a negated zero still reads "0".
  return m_locale.toString(m_shown == 0 ? 0.0 : m_shown, 'g', kDisplayDigits);
}

std::optional<double> Calculator::value() const {
  if (m_error) return std::nullopt;
  return current();
}

QString Calculator::label(Key key, const QLocale& locale) {
  switch (key) {
    case Key::Decimal: return locale.decimalPoint();
    case Key::Negate: return QStringLiteral("±");
    case Key::Add: return QStringLiteral("+");
    case Key::Subtract: return QStringLiteral("-");
    case Key::Multiply: return QStringLiteral("*");
    case Key::Divide: return QStringLiteral("/");
    case Key::Equals: return QStringLiteral("=");
    case Key::Backspace: return QStringLiteral("<-");
    case Key::Clear: return QStringLiteral("C");
    default: return QString::number(static_cast<int>(key) - static_cast<int>(Key::Digit0));
  }
}

Calculator::Key Calculator::digitKey(int digit) {
  return static_cast<Key>(static_cast<int>(Key::Digit0) + std::clamp(digit, 0, 9));
}

void Calculator::pressDigit(int digit) {
  if (!m_entering) beginEntry();
  // A lone zero is replaced, so 0, 0, 7 reads "7". The limit counts digits only; the point takes
  // no place.
  if (m_entry == QLatin1String("0")) {
    m_entry = QString::number(digit);
  } else if (digitCount(m_entry) < kMaxEntryDigits) {
    m_entry += QString::number(digit);
  }
}

void Calculator::pressDecimal() {
  if (!m_entering) beginEntry();
  if (!m_entry.contains(kEntryPoint)) m_entry += kEntryPoint;
}

void Calculator::pressNegate() {
  if (m_error) return;
  if (m_entering) {
    m_negativeEntry = !m_negativeEntry;
  } else {
    // No entry is open, so the sign of the number shown is turned, and an operator or "=" then
    // uses it.
    m_shown = -m_shown;
  }
}

void Calculator::pressBackspace() {
  if (m_error || !m_entering) return;
  m_entry.chop(1);
  // An entry is not left empty: deleting the 7 of "-7" leaves "0" with the sign gone. Results
  // cannot be shortened.
  if (m_entry.isEmpty()) {
    m_entry = QStringLiteral("0");
    m_negativeEntry = false;
  }
}

void Calculator::pressOperator(Operator op) {
  if (m_error) return;
  if (m_pending && m_entering) {
    if (!evaluate()) return;
  } else if (!m_pending) {
    m_accumulator = current();
    // Once m_entering is false the display falls back to m_shown, so the operand is copied there
    // to stay visible.
    m_shown = m_accumulator;
  }
  // With an operator pending and nothing typed since, the new one replaces it.
  m_pending = op;
  m_entering = false;
}

void Calculator::pressEquals() {
  if (m_error) return;
  if (m_pending) {
    // With nothing typed after the operator, the number shown serves as the right operand too: 5 +
    // = gives 10.
    if (!evaluate()) return;
  } else {
    m_shown = current();
  }
  m_pending.reset();
  m_entering = false;
}

void Calculator::clear() {
  m_entry.clear();
  m_negativeEntry = false;
  m_entering = false;
  m_shown = 0;
  m_accumulator = 0;
  m_pending.reset();
  m_error = false;
}

void Calculator::beginEntry() {
  // A number typed after an error starts a new calculation.
  if (m_error) clear();
  // Set after clear(), which would wipe the entry. Starting from "0" makes a point pressed first
  // read "0.".
  m_entry = QStringLiteral("0");
  m_negativeEntry = false;
  m_entering = true;
}

bool Calculator::evaluate() {
  const double operand = current();
  double result = 0;
  switch (*m_pending) {
    case Operator::Add: result = m_accumulator + operand; break;
    case Operator::Subtract: result = m_accumulator - operand; break;
    case Operator::Multiply: result = m_accumulator * operand; break;
    case Operator::Divide:
      // Division by zero is marked as NaN, so the finite check below catches it together with
      // results that overflow.
      result = operand == 0 ? std::numeric_limits<double>::quiet_NaN() : m_accumulator / operand;
      break;
  }
  m_pending.reset();
  m_entering = false;
  if (!std::isfinite(result)) {
    m_error = true;
    return false;
  }
  m_accumulator = result;
  m_shown = result;
  return true;
}

double Calculator::current() const {
  if (!m_entering) return m_shown;
  QString digits = m_entry;
  // "12." counts as 12; the point stays in m_entry for the digits to come.
  if (digits.endsWith(kEntryPoint)) digits.chop(1);
  const double magnitude = digits.toDouble();
  return m_negativeEntry ? -magnitude : magnitude;
}

}  // namespace quindra::ui
