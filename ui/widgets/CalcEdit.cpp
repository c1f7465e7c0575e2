/*
 * Keeps a number in m_value and treats the box's text as a view of it. Typing parses the text into
 * m_value at once, and the end of editing rewrites the text from m_value. While the calculator is
 * open its display is written into the text alone, so m_value stays as it was until a result is
 * taken; a dismissal puts back the text saved at opening. Reading, validating and formatting all
 * depend on the widget's locale and have to agree on its separators.
 */
#include "ui/widgets/CalcEdit.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <qdrawutil.h>

#include "ui/widgets/PopupCalculator.h"

namespace quindra::ui {

namespace {

// The sunken 3D border: two lines of relief on each side.
constexpr int kBorderWidth = 2;
constexpr QSize kGlyphSize(14, 12);
constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

struct GlyphColours {
  QColor outline;
  QColor body;
  QColor display;
  QColor keys;
};

// A small pocket calculator: its case, a display strip across the top and three rows of
// three keys.
QPixmap drawCalculatorGlyph(const GlyphColours& colours) {
  QPixmap glyph(kGlyphSize);
  glyph.fill(Qt::transparent);
  QPainter painter(&glyph);
  painter.fillRect(QRect(1, 0, 12, 12), colours.outline);
  painter.fillRect(QRect(2, 1, 10, 10), colours.body);
  painter.fillRect(QRect(3, 2, 8, 2), colours.display);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Keys start at x 3, 6 and 9 and y 5, 7 and 9, which leaves one pixel of body between
      // neighbours.
      painter.fillRect(QRect(3 + 3 * column, 5 + 2 * row, 2, 1), colours.keys);
    }
  }
  return glyph;
}

QIcon calculatorIcon() {
  QIcon icon;
  icon.addPixmap(drawCalculatorGlyph({Qt::black, QColor(192, 192, 192), QColor(0, 128, 128), Qt::black}),
                 QIcon::Normal);
  // Greys of its own for the disabled state; without this pixmap Qt would derive one from the
  // normal picture.
  icon.addPixmap(drawCalculatorGlyph({QColor(128, 128, 128), QColor(224, 224, 224), QColor(160, 160, 160),
                                      QColor(128, 128, 128)}),
                 QIcon::Disabled);
  return icon;
}

// Scales, rounds and scales back: 1234.567 goes through 123456.7 and 123457 to 1234.57. If the
// scaling overflows to infinity, value is returned unrounded.
double roundToPlaces(double value) {
  const double scale = std::pow(10.0, CalcEdit::kDecimalPlaces);
  const double rounded = std::round(value * scale) / scale;
  // Too large to carry decimals anyway.
  return std::isfinite(rounded) ? rounded : value;
}

// The box's text read in its locale, grouping ignored; what reads as no number is 0.
double parseValue(QString text, const QLocale& locale) {
  // Grouping goes first, so in an Italian locale "12.345,5" is read as "12345,5". A point with no
  // decimals yet is cut, so a half-typed "12," counts as 12.
  text.remove(locale.groupSeparator());
  text.replace(u'-', locale.negativeSign());
  if (text.endsWith(locale.decimalPoint())) text.chop(locale.decimalPoint().size());
  bool ok = false;
  const double value = locale.toDouble(text, &ok);
  return ok && std::isfinite(value) ? value : 0;
}

bool isClickKey(const QKeyEvent& event, int clickKey) {
  // The keypad flag is masked out because it only tells where the key sits; any other modifier
  // rules the key out. A clickKey of 0 turns the shortcut off.
  return clickKey != 0 && event.key() == clickKey && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

CalcEdit::CalcEdit(QWidget* parent)
    : QLineEdit(parent), m_button(new QToolButton(this)), m_calculator(std::make_unique<PopupCalculator>()) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setFrame(false);
  // The text keeps clear of the border that paintEvent draws and of the button laid over the right
  // end.
  setTextMargins(kBorderWidth, 0, kBorderWidth + kButtonWidth, 0);

  m_button->setFocusPolicy(Qt::NoFocus);
  m_button->setCursor(Qt::ArrowCursor);
  m_button->setIcon(calculatorIcon());
  m_button->setIconSize(kGlyphSize);
  m_button->setAccessibleName(QStringLiteral("Apri la calcolatrice"));
  connect(m_button, &QAbstractButton::clicked, this, &CalcEdit::onButtonClicked);
  placeButton();

  m_calculator->setToggleWidget(m_button);
  m_calculator->setToggleKey(m_clickKey);
  connect(m_calculator.get(), &PopupCalculator::displayChanged, this, &QLineEdit::setText);
  connect(m_calculator.get(), &PopupCalculator::resultTaken, this, &CalcEdit::takeResult);
  connect(m_calculator.get(), &PopupCalculator::dismissed, this, &CalcEdit::restoreText);

  // textEdited is sent for the user's edits but not for setText, so the calculator's display
  // passing through the box leaves m_value alone.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { m_value = parseValue(text, locale()); });
  connect(this, &QLineEdit::editingFinished, this, &CalcEdit::normaliseText);
  updateValidator();
}

// The calculator is destroyed with the members, after this body has run. Disconnecting first keeps
// a late signal from reaching a partly destroyed box.
CalcEdit::~CalcEdit() { m_calculator->disconnect(this); }

void CalcEdit::setValue(double value) {
  const double rounded = std::isfinite(value) ? roundToPlaces(value) : 0;
  // A small negative such as -0.001 rounds to -0.0; it is stored as plain 0.
  m_value = rounded == 0 ? 0 : rounded;
  setText(formatValue(m_value, locale()));
}

QString CalcEdit::formatValue(double value, const QLocale& locale) {
  const double rounded = std::isfinite(value) ? roundToPlaces(value) : 0;
  if (rounded == 0) return {};
  QLocale grouped = locale;
  // Grouping is switched on even if the box's locale omits it, as the display pattern asks for it.
  grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
  QString text = grouped.toString(rounded, 'f', kDecimalPlaces);
  // ",0.##": the decimals are optional, so trailing zeros go, and a bare point with them.
  const QString point = grouped.decimalPoint();
  // Only text with a point is trimmed, and the point stops the loop: "100,00" becomes "100," and
  // then "100", keeping the zeros of the whole part.
  if (text.contains(point)) {
    while (text.endsWith(grouped.zeroDigit())) text.chop(grouped.zeroDigit().size());
    if (text.endsWith(point)) text.chop(point.size());
  }
  return text;
}

QColor CalcEdit::color() const { return palette().color(QPalette::Base); }

void CalcEdit::setColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Base, color);
  setPalette(p);
}

void CalcEdit::setClickKey(int key) {
  m_clickKey = key;
  m_calculator->setToggleKey(key);
}

bool CalcEdit::isCalculatorOpen() const { return m_calculator->isOpen(); }

void CalcEdit::openCalculator() {
  if (isCalculatorOpen() || !isEnabled() || isReadOnly()) return;
  if (!hasFocus() && focusPolicy() != Qt::NoFocus) setFocus(Qt::OtherFocusReason);
  // Saved before popUp, as the display overwrites the text from then on. The text is kept rather
  // than the value so that a half-typed entry comes back exactly as it was.
  m_textBeforeOpening = text();
  // The calculator is no child of the box and inherits no locale from it, so the current one is
  // handed over at each opening.
  m_calculator->setLocale(locale());
  const QRect box(mapToGlobal(QPoint(0, 0)), size());
  QScreen* boxScreen = screen();
  const QRect available = boxScreen ? boxScreen->availableGeometry() : box;
  if (boxScreen) m_calculator->setScreen(boxScreen);
  m_calculator->popUp(m_value, calculatorPopupPosition(box, m_calculator->size(), available));
}

void CalcEdit::onButtonClicked() {
  if (isCalculatorOpen()) {
    m_calculator->take();
  } else {
    openCalculator();
  }
}

// The result goes through setValue and so loses its extra decimals: 3.3333 is kept as 3.33.
void CalcEdit::takeResult(double result) {
  setValue(result);
  m_textBeforeOpening.clear();
}

void CalcEdit::restoreText() {
  setText(m_textBeforeOpening);
  m_textBeforeOpening.clear();
}

// While the calculator is open the text is its display, and writing m_value over it would wipe
// that out. Otherwise this is where a typed 1.239 becomes 1.24.
void CalcEdit::normaliseText() {
  if (!isCalculatorOpen()) setValue(m_value);
}

void CalcEdit::updateValidator() {
  const QLocale here = locale();
  const QString sign = QRegularExpression::escape(here.negativeSign());
  const QString group = QRegularExpression::escape(here.groupSeparator());
  const QString point = QRegularExpression::escape(here.decimalPoint());
  // Each part is optional, so the box can be emptied. Group separators may stand anywhere before
  // the point, since parseValue drops them; exponents are not accepted.
  const QRegularExpression number(QStringLiteral("(-|%1)?[0-9%2]*(%3[0-9]*)?").arg(sign, group, point));
  // setValidator does not delete the validator it replaces, and old ones would pile up as children
  // of the box with each locale change.
  delete validator();
  setValidator(new QRegularExpressionValidator(number, this));
}

void CalcEdit::placeButton() {
  // In a box too narrow for the full button the button shrinks: a width of 20 leaves 16 between
  // the borders.
  const int buttonWidth = std::clamp(width() - 2 * kBorderWidth, 0, kButtonWidth);
  const int buttonHeight = std::max(0, height() - 2 * kBorderWidth);
  m_button->setGeometry(width() - kBorderWidth - buttonWidth, kBorderWidth, buttonWidth, buttonHeight);
}

void CalcEdit::keyPressEvent(QKeyEvent* event) {
  // A Qt::Popup takes the keyboard, so keys reach the box while the calculator is open only
  // when sent to it directly; they drive the calculator all the same.
  if (isCalculatorOpen()) {
    if (m_calculator->handleKey(*event)) {
      event->accept();
    } else {
      event->ignore();
    }
    return;
  }
  if (isClickKey(*event, m_clickKey)) {
    openCalculator();
    event->accept();
    return;
  }
  // Either separator typed means the decimal one: grouping is the display pattern's job.
  const QString point = locale().decimalPoint();
  // In an Italian locale a typed "." would otherwise pass as grouping and be dropped, turning 1.5
  // into 15. Command shortcuts go through unchanged.
  if ((event->text() == QLatin1String(".") || event->text() == QLatin1String(",")) && event->text() != point &&
      !(event->modifiers() & kCommandModifiers)) {
    QKeyEvent decimal(event->type(), event->key(), event->modifiers(), point, event->isAutoRepeat(),
                      static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&decimal);
    // Qt looks at the original event to decide whether the key goes on to the parent, so the
    // substitute's answer is copied back.
    event->setAccepted(decimal.isAccepted());
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CalcEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  placeButton();
}

void CalcEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  // Drawn after the line edit has painted, so that its background does not cover the relief.
  qDrawWinPanel(&painter, rect(), palette(), true);
}

void CalcEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  switch (event->type()) {
    case QEvent::LocaleChange:
      updateValidator();
      // m_value does not depend on the locale, so the text is rebuilt from it: "1,5" in Italian
      // becomes "1.5" in English.
      if (!isCalculatorOpen()) setText(formatValue(m_value, locale()));
      break;
    case QEvent::EnabledChange:
      // openCalculator refuses a disabled box, so one disabled while the calculator is open
      // dismisses it.
      if (!isEnabled() && isCalculatorOpen()) m_calculator->dismiss();
      break;
    default: break;
  }
}

}  // namespace quindra::ui
