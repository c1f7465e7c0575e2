/*
 * Converts between the text of number boxes and long double. Both readers rewrite the text as
 * plain ASCII with "." for the locale's separator and hand it to readPlain; readDigitsOf skips
 * characters it has no use for, while readDecimal gives up at the first one. What formatGrouped
 * writes suits readDigitsOf, which passes over group separators and takes "(" for a minus.
 */
#include "ui/widgets/NumberText.h"

#include <QStringView>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

namespace quindra::ui {

namespace {

// 2^64: from here on a whole number no longer fits QLocale's widest integer.
constexpr long double kFirstBeyondULongLong = 18446744073709551616.0L;

// An empty separator must not match: readDigitsOf would then advance by 0 and never end.
bool separatorAt(const QString& text, qsizetype at, const QString& separator) {
  return !separator.isEmpty() && QStringView(text).sliced(at).startsWith(separator);
}

// Callers check isDigit() first; for other characters digitValue() is -1.
char asciiDigit(QChar digit) { return static_cast<char>('0' + digit.digitValue()); }

// plain is "-" or nothing, ASCII digits and at most one "."; from_chars reads it the same in
// every C locale, to the full precision of long double.
std::optional<long double> readPlain(const std::string& plain) {
  long double value = 0;
  const char* end = plain.data() + plain.size();
  const auto [stop, error] = std::from_chars(plain.data(), end, value, std::chars_format::fixed);
  // A partial read counts as failure: "1.2.3" stops after "1.2".
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<long double> readDigitsOf(const QString& text, const QLocale& locale) {
  const QString separator = locale.decimalPoint();
  std::string plain;
  bool negative = false;
  bool anyDigit = false;
  for (qsizetype i = 0; i < text.size();) {
    const QChar c = text[i];
    if (c.isDigit()) {
      plain += asciiDigit(c);
      anyDigit = true;
      ++i;
    } else if (separatorAt(text, i, separator)) {
      plain += '.';
      i += separator.size();
    } else {
      // The sign may stand anywhere, so "5-3" reads -53.
      negative = negative || c == u'-' || c == u'(';
      ++i;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (negative) plain.insert(plain.begin(), '-');
  return readPlain(plain);
}

std::optional<long double> readDecimal(const QString& text, const QLocale& locale) {
  const QString separator = locale.decimalPoint();
  const QString trimmed = text.trimmed();
  std::string plain;
  qsizetype i = 0;
  if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-')) {
    if (trimmed[i] == u'-') plain += '-';
    ++i;
  }
  bool anyDigit = false;
  bool pointSeen = false;
  while (i < trimmed.size()) {
    if (trimmed[i].isDigit()) {
      plain += asciiDigit(trimmed[i]);
      anyDigit = true;
      ++i;
    } else if (!pointSeen && separatorAt(trimmed, i, separator)) {
      plain += '.';
      pointSeen = true;
      i += separator.size();
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  return readPlain(plain);
}

QString formatGrouped(long double value, const QLocale& locale) {
  QLocale grouping = locale;
  grouping.setNumberOptions(locale.numberOptions() & ~QLocale::NumberOptions(QLocale::OmitGroupSeparator));
  // Halves go away from zero: -2.5 becomes -3 and shows as "(3)", while -0.4 becomes a negative
  // zero, which is not below 0 and shows as "0".
  const long double whole = std::isnan(value) ? 0.0L : std::round(value);
  const long double magnitude = std::fabs(whole);
  // The cast to qulonglong is defined only below 2^64; larger values go through double, with
  // infinity cut to DBL_MAX.
  const QString digits =
      magnitude < kFirstBeyondULongLong
          ? grouping.toString(static_cast<qulonglong>(magnitude))
          : grouping.toString(static_cast<double>(std::fmin(magnitude, static_cast<long double>(DBL_MAX))), 'f', 0);
  return whole < 0 ? u'(' + digits + u')' : digits;
}

}  // namespace quindra::ui
