/*
 * Checks the calculator's arithmetic and display without any widget, by pressing keys named by
 * their labels. Each test starts the calculator from a value, presses a sequence and then reads
 * the display, the value or the error state. The large table fixes the rules for chained
 * operators, editing keys and errors; the single tests cover precision, non-finite numbers and
 * another locale.
 */
#include "ui/widgets/Calculator.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <limits>

namespace quindra::ui {
namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Presses the keys whose labels (in English) are listed, separated by blanks.
void pressAll(Calculator& calculator, const char* labels) {
  const QStringList tokens = QString::fromUtf8(labels).split(u' ', Qt::SkipEmptyParts);
  for (const QString& token : tokens) {
    // Labels are matched in English even when the calculator under test uses another locale, so
    // "." finds the decimal key there too.
    const auto* found = std::find_if(std::begin(Calculator::kAllKeys), std::end(Calculator::kAllKeys),
                                     [&](Calculator::Key key) { return Calculator::label(key, kEnglish) == token; });
    // A fatal assertion leaves only this helper: the remaining keys are not pressed, but the
    // calling test goes on and may report further failures.
    ASSERT_NE(found, std::end(Calculator::kAllKeys)) << "no key " << token.toStdString();
    calculator.press(*found);
  }
}

struct KeysCase {
  const char* keys;
  double start;
  const char* display;
};

class CalculatorKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(CalculatorKeys, ShowWhatAPocketCalculatorShows) {
  const KeysCase& c = GetParam();
  Calculator calculator(kEnglish);
  // An empty key list yields no tokens, so such a row checks the display straight after start().
  calculator.start(c.start);
  pressAll(calculator, c.keys);
  EXPECT_EQ(calculator.display().toStdString(), c.display) << c.keys;
}

// Operators work from left to right without precedence: 10 - 4 / 3 is 6 / 3 = 2. A second operator
// replaces the first, so "2 * + 3" is 5, and "=" with no second operand uses the display, so "5 *"
// gives 25. Backspace edits typed digits but not a result. Entry stops at 12 digits. In the last
// row each "* =" squares the number; nine squarings of about 10^12 would pass the range of a
// double, so the overflow shows as an error.
INSTANTIATE_TEST_SUITE_P(
    Table, CalculatorKeys,
    ::testing::Values(
        KeysCase{"", 0, "0"},
        KeysCase{"", 1234.5, "1234.5"},
        KeysCase{"1 2 * 3 =", 0, "36"},
        // A digit after the starting value begins a new number; an operator continues from it.
        KeysCase{"1 2 * 3 =", 55, "36"},
        KeysCase{"+ 5 =", 10, "15"},
        KeysCase{"1 2 * 3", 0, "3"},
        KeysCase{"1 2 * 3 +", 0, "36"},
        KeysCase{"1 2 * 3 + 4 =", 0, "40"},
        KeysCase{"1 0 - 4 / 3 =", 0, "2"},
        KeysCase{"2 * + 3 =", 0, "5"},
        KeysCase{"5 * =", 0, "25"},
        KeysCase{"1 2 * 3 = = =", 0, "36"},
        KeysCase{"1 2 * 3 = 4", 0, "4"},
        KeysCase{"1 2 * 3 = 4 + 1 =", 0, "5"},
        KeysCase{"1 2 * 3 = + 4 =", 0, "40"},
        KeysCase{"1 . 5", 0, "1.5"},
        KeysCase{"1 .", 0, "1."},
        KeysCase{". 5", 0, "0.5"},
        KeysCase{"1 . 5 . 2", 0, "1.52"},
        KeysCase{"0 0 7", 0, "7"},
        KeysCase{"1 . 5 * 4 =", 0, "6"},
        KeysCase{"0 . 1 + 0 . 2 =", 0, "0.3"},
        KeysCase{"1 / 3 =", 0, "0.333333333333"},
        KeysCase{"1 / 3 * 3 =", 0, "1"},
        KeysCase{"5 ±", 0, "-5"},
        KeysCase{"5 ± ±", 0, "5"},
        KeysCase{"5 ± + 8 =", 0, "3"},
        KeysCase{"1 2 * 3 = ±", 0, "-36"},
        KeysCase{"±", 0, "0"},
        KeysCase{"1 2 3 <-", 0, "12"},
        KeysCase{"1 . 5 <-", 0, "1."},
        KeysCase{"1 <- <-", 0, "0"},
        KeysCase{"7 ± <-", 0, "0"},
        KeysCase{"1 2 * 3 = <-", 0, "36"},
        KeysCase{"1 2 * 3 C", 0, "0"},
        KeysCase{"1 2 * C 4 =", 0, "4"},
        KeysCase{"C", 99, "0"},
        KeysCase{"1 2 3 4 5 6 7 8 9 0 1 2 3 4", 0, "123456789012"},
        KeysCase{"5 / 0 =", 0, "Errore"},
        KeysCase{"5 / 0 +", 0, "Errore"},
        KeysCase{"5 / 0 = + = ± <- * 2", 0, "2"},
        KeysCase{"5 / 0 = + = ± <-", 0, "Errore"},
        KeysCase{"5 / 0 = C", 0, "0"},
        KeysCase{"5 / 0 = 4 + 1 =", 0, "5"},
        KeysCase{"0 / 0 =", 0, "Errore"},
        KeysCase{"9 9 9 9 9 9 9 9 9 9 9 9 * = * = * = * = * = * = * = * = * =", 0, "Errore"}));

// The display rounds 2/3 to twelve decimals, which this comparison would reject, so the value must
// come from the unrounded result. The 4 typed after "=" begins a new number.
TEST(Calculator, ValueIsTheDisplayedNumberAtFullPrecision) {
  Calculator calculator(kEnglish);
  calculator.start(0);
  pressAll(calculator, "2 / 3 =");
  ASSERT_TRUE(calculator.value().has_value());
  EXPECT_DOUBLE_EQ(*calculator.value(), 2.0 / 3.0);
  pressAll(calculator, "4 . 2 5 ±");
  EXPECT_DOUBLE_EQ(*calculator.value(), -4.25);
}

// An error is reported as an empty optional, so callers have to test it before using the number.
// Clear leaves the error state with a real value of 0.
TEST(Calculator, TheErrorStateHasNoValueAndNeverANonFiniteOne) {
  Calculator calculator(kEnglish);
  calculator.start(0);
  pressAll(calculator, "5 / 0 =");
  EXPECT_TRUE(calculator.hasError());
  EXPECT_FALSE(calculator.value().has_value());
  pressAll(calculator, "C");
  EXPECT_FALSE(calculator.hasError());
  EXPECT_EQ(calculator.value(), 0.0);
}

// Infinity has no digits to show, and as a starting value it is replaced by 0 rather than raising
// the error state.
TEST(Calculator, StartingFromANonFiniteValueStartsFromZero) {
  Calculator calculator(kEnglish);
  calculator.start(std::numeric_limits<double>::infinity());
  EXPECT_EQ(calculator.display(), "0");
}

// The display uses the locale's separator but no grouping, unlike the number box: 1234.5 reads
// "1234,5".
TEST(Calculator, ShowsTheLocalesDecimalSeparatorAndSign) {
  Calculator calculator(QLocale(QLocale::Italian, QLocale::Italy));
  calculator.start(1234.5);
  EXPECT_EQ(calculator.display(), "1234,5");
  calculator.press(Calculator::Key::Clear);
  pressAll(calculator, "1 . 2 5 ±");
  EXPECT_EQ(calculator.display(), "-1,25");
  EXPECT_EQ(Calculator::label(Calculator::Key::Decimal, QLocale(QLocale::Italian)), ",");
}

}  // namespace
}  // namespace quindra::ui
