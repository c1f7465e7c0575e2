// Numbers in the texts of the number boxes: read in a locale's decimal separator to extended
// precision, and written as grouped whole numbers by QLocale.
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace quindra::ui {

// Keeps only the digits and the locale's decimal separators of text, in their order, and makes
// the number negative when text holds "-" or "(" anywhere: "(1.234)" reads -1234 in Italian.
// Nothing when no digit is left, or when what is left is no number (two separators) or lies
// beyond the range of long double.
std::optional<long double> readDigitsOf(const QString& text, const QLocale& locale);

// The text as a decimal number: blanks around it allowed, an optional "+" or "-", digits with
// at most one decimal separator of the locale, and at least one digit. Nothing otherwise.
std::optional<long double> readDecimal(const QString& text, const QLocale& locale);

// The whole number nearest to value (halves away from zero), grouped by thousands in the
// locale, a negative one in parentheses without a minus: the pattern ",0;(,0)". Exact up to
// 2^64 - 1; beyond that as many digits as a double holds; NaN shows as "0".
QString formatGrouped(long double value, const QLocale& locale);

}  // namespace quindra::ui
