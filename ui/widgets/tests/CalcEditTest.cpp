/*
 * Drives a number box and its popup calculator with simulated keys and clicks, and checks what the
 * box shows and holds. The fixture gives its tests one focused box that starts in the Italian
 * locale, so expected texts have a comma before decimals and a period between thousands. While the
 * calculator is open the box mirrors its display; the way it closes decides whether that display
 * becomes the box's value or the earlier value comes back. Separate tables check the popup's
 * placement as plain geometry and the number pattern in two locales.
 */
#include "ui/widgets/CalcEdit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <memory>
#include <ostream>

#include "ui/widgets/PopupCalculator.h"

// Readable failures for Qt's geometry types.
static void PrintTo(const QRect& r, std::ostream* os) {
  *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
// GoogleTest finds PrintTo through the namespace of the argument's type, so these overloads stand
// at global scope with Qt's types, not inside quindra::ui.
static void PrintTo(const QPoint& p, std::ostream* os) { *os << "QPoint(" << p.x() << ", " << p.y() << ")"; }

namespace quindra::ui {
namespace {

const QLocale kItalian(QLocale::Italian, QLocale::Italy);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QRect kDesignBounds(8, 8, 105, 33);
const QSize kPopupSize(PopupCalculator::kWidth, PopupCalculator::kHeight);

QRect globalRect(const QWidget& widget) { return {widget.mapToGlobal(QPoint(0, 0)), widget.size()}; }

// A window holding one box as the panel does, shown and active, the box focused. Keys and
// clicks go in through the window, as the window system delivers them, so that Qt routes
// them to the calculator while it is open.
class CalcEditWindow : public ::testing::Test {
protected:
  void SetUp() override {
    m_window.setGeometry(QRect(QPoint(100, 100), QSize(300, 200)));
    m_edit = new CalcEdit(&m_window);
    m_edit->setLocale(kItalian);
    m_edit->setGeometry(kDesignBounds);
    m_window.show();
    m_window.activateWindow();
    QApplication::setActiveWindow(&m_window);
    m_edit->setFocus();
    // Key events sent to the window go to its focus widget. A fatal failure in SetUp keeps the
    // test body from running, so no test goes on with a box the keys would miss.
    ASSERT_TRUE(m_edit->hasFocus());
  }

  // The native window exists only once the widget has been shown, so this is null before SetUp
  // calls show().
  QWindow* handle() { return m_window.windowHandle(); }

  // Each character as a key: '\r' Enter, '\b' Backspace, '\x1b' Escape.
  void type(const char* keys) {
    for (const char* key = keys; *key != '\0'; ++key) QTest::keyClick(handle(), *key);
  }

  void clickAt(QPoint windowPosition) { QTest::mouseClick(handle(), Qt::LeftButton, {}, windowPosition); }

  // Clicks at the button's place in the window instead of sending the event to the button itself.
  // With the calculator open, the press therefore reaches the popup first, as a click outside it,
  // which is the case the second-click tests need.
  void clickButton() {
    const QAbstractButton& button = *m_edit->calculatorButton();
    clickAt(button.mapTo(&m_window, button.rect().center()));
  }

  QWidget m_window;
  // A child of m_window, which deletes it when the fixture is destroyed.
  CalcEdit* m_edit = nullptr;
};

// Only the bare click key opens the calculator: Alt+Down and Shift+F2 must leave it closed. The
// last check also requires it to be a true Qt popup, which the routing of later keys and clicks
// depends on.
TEST_F(CalcEditWindow, F2OpensTheCalculatorAndAltDownDoesNot) {
  QTest::keyClick(handle(), Qt::Key_Down, Qt::AltModifier);
  EXPECT_FALSE(m_edit->isCalculatorOpen());
  QTest::keyClick(handle(), Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_FALSE(m_edit->isCalculatorOpen());
  QTest::keyClick(handle(), Qt::Key_F2);
  EXPECT_TRUE(m_edit->isCalculatorOpen());
  EXPECT_EQ(QApplication::activePopupWidget(), m_edit->calculator());
}

// Setting another key replaces F2 rather than adding to it.
TEST_F(CalcEditWindow, TheClickKeyIsASetting) {
  m_edit->setClickKey(Qt::Key_F4);
  QTest::keyClick(handle(), Qt::Key_F2);
  EXPECT_FALSE(m_edit->isCalculatorOpen());
  QTest::keyClick(handle(), Qt::Key_F4);
  EXPECT_TRUE(m_edit->isCalculatorOpen());
}

// Before Enter the box shows only the operand being typed, 3; Enter first completes 12 * 3 and
// then hands over 36.
TEST_F(CalcEditWindow, TwelveTimesThreeAndEnterLeaves36) {
  QTest::keyClick(handle(), Qt::Key_F2);
  type("12*3");
  EXPECT_EQ(m_edit->text(), "3");
  QTest::keyClick(handle(), Qt::Key_Enter);
  EXPECT_FALSE(m_edit->isCalculatorOpen());
  EXPECT_EQ(m_edit->text(), "36");
  EXPECT_EQ(m_edit->value(), 36);
}

// One calculation: the box's value before opening, the keys typed, and the text left in the box.
// The keys must end with one that closes the calculator, since the test expects it closed
// afterwards.
struct TypedCase {
  double start;
  const char* keys;
  const char* text;
};

class CalcEditTyping : public CalcEditWindow, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(CalcEditTyping, TheKeyboardDrivesTheCalculatorUntilEquals) {
  const TypedCase& c = GetParam();
  m_edit->setValue(c.start);
  QTest::keyClick(handle(), Qt::Key_F2);
  type(c.keys);
  EXPECT_FALSE(m_edit->isCalculatorOpen()) << c.keys;
  EXPECT_EQ(m_edit->text().toStdString(), c.text) << c.keys;
}

// The box's pattern applies to the result, so 5 - 5 and 0,001 both leave an empty box, the second
// because it rounds to zero at two decimals. Period and comma both enter the decimal separator,
// and "_" changes the sign: "7_+10=" is -7 + 10 = 3. In "123\b*2=" Backspace leaves 12, giving 24,
// and in "5c2*2=" the "c" discards the 5, giving 4.
INSTANTIATE_TEST_SUITE_P(
    Keys, CalcEditTyping,
    ::testing::Values(TypedCase{0, "12*3=", "36"}, TypedCase{0, "12*3\r", "36"},
                      TypedCase{0, "12*3+4=", "40"},
                      // The calculator starts from the box's value.
                      TypedCase{1234.5, "*2=", "2.469"}, TypedCase{5, "-5\r", ""}, TypedCase{0, "2/3=", "0,67"},
                      TypedCase{0, "1.5*2=", "3"}, TypedCase{0, "1,25*2=", "2,5"}, TypedCase{0, "7_+10=", "3"},
                      TypedCase{0, "123\b*2=", "24"}, TypedCase{0, "5c2*2=", "4"}, TypedCase{0, "5C2*2=", "4"},
                      TypedCase{0, "1/3*3=", "1"}, TypedCase{0, "0,001=", ""}, TypedCase{9, "=", "9"}));

// The 8 shown while typing is only a mirror of the display. Escape must bring back both the value
// and its grouped text.
TEST_F(CalcEditWindow, EscapeLeavesTheBoxAsItWas) {
  m_edit->setValue(1234.5);
  QTest::keyClick(handle(), Qt::Key_F2);
  type("7+8");
  EXPECT_EQ(m_edit->text(), "8");
  QTest::keyClick(handle(), Qt::Key_Escape);
  EXPECT_FALSE(m_edit->isCalculatorOpen());
  EXPECT_EQ(m_edit->text(), "1.234,5");
  EXPECT_EQ(m_edit->value(), 1234.5);
}

// An error keeps the calculator open on "=", as there is no number to hand over. In the second
// round the digit 6 clears the error and starts afresh, so 6 * 7 closes with 42.
TEST_F(CalcEditWindow, DivisionByZeroShowsTheErrorAndNeverReachesTheBox) {
  m_edit->setValue(4);
  QTest::keyClick(handle(), Qt::Key_F2);
  type("5/0=");
  EXPECT_TRUE(m_edit->isCalculatorOpen());
  EXPECT_EQ(m_edit->text(), "Errore");
  // Taking the error display leaves the box as it was.
  clickButton();
  EXPECT_FALSE(m_edit->isCalculatorOpen());
  EXPECT_EQ(m_edit->text(), "4");
  EXPECT_EQ(m_edit->value(), 4);

  QTest::keyClick(handle(), Qt::Key_F2);
  type("5/0=6*7=");
  EXPECT_FALSE(m_edit->isCalculatorOpen());
  EXPECT_EQ(m_edit->text(), "42");
}

// Closing by the button takes the number on display and does not finish the pending operation:
// after "12*3" the box gets 3, not 36.
TEST_F(CalcEditWindow, ASecondClickOnTheButtonTakesTheDisplay) {
  m_edit->setValue(10);
  clickButton();
  ASSERT_TRUE(m_edit->isCalculatorOpen());
  EXPECT_EQ(m_edit->text(), "10");
  type("12*3");
  clickButton();
  // The press closed it; replayed to the button, it would have opened it again.
  EXPECT_FALSE(m_edit->isCalculatorOpen());
  EXPECT_EQ(m_edit->text(), "3");
  EXPECT_EQ(m_edit->value(), 3);
}

TEST_F(CalcEditWindow, F2WhileOpenTakesTheDisplayLikeTheButton) {
  QTest::keyClick(handle(), Qt::Key_F2);
  type("2+5");
  QTest::keyClick(handle(), Qt::Key_F2);
  EXPECT_FALSE(m_edit->isCalculatorOpen());
  EXPECT_EQ(m_edit->text(), "5");
}

// The point lies inside the 300 by 200 window but outside both the box and the calculator below
// it. The typed 99 is dropped and 8 returns.
TEST_F(CalcEditWindow, AClickElsewhereClosesWithoutTakingTheValue) {
  m_edit->setValue(8);
  QTest::keyClick(handle(), Qt::Key_F2);
  type("99");
  clickAt(QPoint(250, 150));
  EXPECT_FALSE(m_edit->isCalculatorOpen());
  EXPECT_EQ(m_edit->text(), "8");
}

TEST_F(CalcEditWindow, KeysSentToTheBoxWhileOpenDriveTheCalculatorToo) {
  QTest::keyClick(handle(), Qt::Key_F2);
  // These events are sent straight to the box, bypassing the popup routing that the window's
  // events go through, so the box itself has to pass them on.
  QTest::keyClicks(m_edit, "6*7");
  EXPECT_EQ(m_edit->text(), "7");
  QTest::keyClick(m_edit, Qt::Key_Return);
  EXPECT_FALSE(m_edit->isCalculatorOpen());
  EXPECT_EQ(m_edit->text(), "42");
}

// Clicks 4.5 * 2 on the calculator's own buttons, one at a time. The box must keep the focus
// throughout, or leaving it could commit the mirrored text as if it had been typed.
TEST_F(CalcEditWindow, ClickingTheCalculatorsKeysWorksAndTheyTakeNoFocus) {
  QTest::keyClick(handle(), Qt::Key_F2);
  PopupCalculator& calculator = *m_edit->calculator();
  using Key = Calculator::Key;
  for (Key key : {Key::Digit4, Key::Decimal, Key::Digit5, Key::Multiply, Key::Digit2}) {
    QAbstractButton* button = calculator.keyButton(key);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  EXPECT_EQ(m_edit->text(), "2");
  EXPECT_TRUE(m_edit->hasFocus());
  QTest::mouseClick(calculator.keyButton(Key::Equals), Qt::LeftButton);
  EXPECT_FALSE(m_edit->isCalculatorOpen());
  EXPECT_EQ(m_edit->text(), "9");
}

TEST_F(CalcEditWindow, TheCalculatorOpensBelowTheBoxRightAligned) {
  QTest::keyClick(handle(), Qt::Key_F2);
  const QRect box = globalRect(*m_edit);
  const QRect popup = m_edit->calculator()->frameGeometry();
  EXPECT_EQ(popup.size(), kPopupSize);
  // QRect's bottom() is the last row inside the rectangle, so the popup starts one row further
  // down and the two touch without overlapping.
  EXPECT_EQ(popup.top(), box.bottom() + 1);
  EXPECT_EQ(popup.right(), box.right());
}

TEST_F(CalcEditWindow, AtTheBottomOfTheScreenTheCalculatorOpensAbove) {
  const QRect screen = m_window.screen()->availableGeometry();
  // Puts the box's last row about 40 pixels above the end of the screen, too little for the
  // calculator. A window manager may shift the window, so the assertion below confirms the lack of
  // room before the placement is judged.
  m_window.move(screen.left() + 200, screen.bottom() + 1 - kDesignBounds.bottom() - 40);
  QTest::keyClick(handle(), Qt::Key_F2);
  const QRect box = globalRect(*m_edit);
  ASSERT_GT(box.bottom() + kPopupSize.height(), screen.bottom());
  const QRect popup = m_edit->calculator()->frameGeometry();
  EXPECT_EQ(popup.bottom(), box.top() - 1);
  EXPECT_EQ(popup.right(), box.right());
}

// The second half closes and reopens the calculator after the locale change, so the label must
// follow the box's current locale and not the one it had at the first opening.
TEST_F(CalcEditWindow, TheCalculatorShowsTheLocalesDecimalSeparator) {
  QTest::keyClick(handle(), Qt::Key_F2);
  EXPECT_EQ(m_edit->calculator()->keyButton(Calculator::Key::Decimal)->text(), ",");
  QTest::keyClick(handle(), Qt::Key_Escape);
  m_edit->setLocale(kEnglish);
  QTest::keyClick(handle(), Qt::Key_F2);
  EXPECT_EQ(m_edit->calculator()->keyButton(Calculator::Key::Decimal)->text(), ".");
}

TEST_F(CalcEditWindow, ADisabledBoxDoesNotOpenAndDisablingClosesIt) {
  QTest::keyClick(handle(), Qt::Key_F2);
  m_edit->setEnabled(false);
  EXPECT_FALSE(m_edit->isCalculatorOpen());
  // Opening by a direct call must be refused too, not only opening by key or click.
  m_edit->openCalculator();
  EXPECT_FALSE(m_edit->isCalculatorOpen());
}

// Deleting the window deletes the box as its child while the popup is still showing. No active
// popup may remain, since Qt would go on sending input to it.
TEST(CalcEdit, DestroyingTheBoxWhileItsCalculatorIsOpenIsSafe) {
  auto window = std::make_unique<QWidget>();
  auto* edit = new CalcEdit(window.get());
  window->show();
  edit->openCalculator();
  ASSERT_TRUE(edit->isCalculatorOpen());
  window.reset();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Box, screen and expected top-left corner share one coordinate system; the name is printed when a
// row fails.
struct PlacementCase {
  const char* name;
  QRect box;
  QRect screen;
  QPoint topLeft;
};

class CalculatorPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(CalculatorPlacement, KeepsToTheBoxAndTheScreen) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(calculatorPopupPosition(c.box, kPopupSize, c.screen), c.topLeft) << c.name;
}

const QRect kScreen(0, 0, 800, 600);

// The rows follow from a popup of 104 by 127. A box at 100, 105 wide, ends at 205, so the popup's
// left is 205 - 104 = 101. At y 440 the space below starts at 473 and 473 + 127 = 600 just fits;
// at 441 it does not, so the popup goes above, at 441 - 127 = 314. With room on neither side it is
// pushed up to the screen's end: 200 - 127 = 73.
INSTANTIATE_TEST_SUITE_P(
    Table, CalculatorPlacement,
    ::testing::Values(
        PlacementCase{"below, right edges together", {100, 100, 105, 33}, kScreen, {101, 133}},
        PlacementCase{"just room below", {100, 440, 105, 33}, kScreen, {101, 473}},
        PlacementCase{"one pixel short below: above", {100, 441, 105, 33}, kScreen, {101, 314}},
        PlacementCase{"at the bottom edge: above", {100, 560, 105, 33}, kScreen, {101, 433}},
        PlacementCase{"at the left edge: kept inside", {0, 100, 50, 33}, kScreen, {0, 133}},
        PlacementCase{"past the right edge: kept inside", {760, 100, 105, 33}, kScreen, {696, 133}},
        PlacementCase{"bottom right corner", {700, 570, 105, 30}, kScreen, {696, 443}},
        PlacementCase{"a screen to the right", {805, 100, 50, 33}, {800, 0, 800, 600}, {800, 133}},
        PlacementCase{"a taskbar along the top", {100, 140, 105, 33}, {0, 40, 800, 560}, {101, 173}},
        PlacementCase{"no room either way: inside", {100, 50, 105, 33}, {0, 0, 800, 200}, {101, 73}},
        PlacementCase{"no room either way, under a taskbar", {100, 100, 105, 33}, {0, 40, 800, 200}, {101, 113}}));

struct PatternCase {
  double value;
  const char* italian;
  const char* english;
};

class CalcEditPattern : public ::testing::TestWithParam<PatternCase> {};

// The value is set once and only the locale changes after that, so the second text shows that a
// locale change rewrites the number already in the box.
TEST_P(CalcEditPattern, ShowsGroupingAtMostTwoDecimalsAndNothingForZero) {
  const PatternCase& c = GetParam();
  CalcEdit edit;
  edit.setLocale(kItalian);
  edit.setValue(c.value);
  EXPECT_EQ(edit.text().toStdString(), c.italian) << c.value;
  edit.setLocale(kEnglish);
  EXPECT_EQ(edit.text().toStdString(), c.english) << c.value;
  EXPECT_EQ(CalcEdit::formatValue(c.value, kEnglish).toStdString(), c.english);
}

// Rounding comes before the choice of text: 0.004 and -0.004 become zero and show nothing, with no
// stray minus sign, and 999.999 becomes 1000 and gains a group separator.
INSTANTIATE_TEST_SUITE_P(Table, CalcEditPattern,
                         ::testing::Values(PatternCase{1234.5, "1.234,5", "1,234.5"}, PatternCase{0, "", ""},
                                           PatternCase{36, "36", "36"}, PatternCase{2.0 / 3.0, "0,67", "0.67"},
                                           PatternCase{1.10, "1,1", "1.1"}, PatternCase{0.004, "", ""},
                                           PatternCase{-0.004, "", ""}, PatternCase{-1234.5, "-1.234,5", "-1,234.5"},
                                           PatternCase{1234567.891, "1.234.567,89", "1,234,567.89"},
                                           PatternCase{999.999, "1.000", "1,000"}));

// Setting 2/3 stores 0.67, so value and text cannot disagree; the comparison is exact. NaN counts
// as zero and empties the box.
TEST(CalcEdit, TheValueIsTheRoundedNumberShown) {
  CalcEdit edit;
  edit.setValue(2.0 / 3.0);
  EXPECT_EQ(edit.value(), 0.67);
  edit.setValue(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(edit.value(), 0);
  EXPECT_EQ(edit.text(), "");
}

// The typed period is entered as the Italian comma. While typing, the value can already be read
// but the text stays ungrouped; Return applies the pattern.
TEST_F(CalcEditWindow, TakesANumberTypedDirectly) {
  QTest::keyClicks(m_edit, "-1234.5");
  EXPECT_EQ(m_edit->text(), "-1234,5");
  EXPECT_EQ(m_edit->value(), -1234.5);
  // A letter, a second separator, a sign inside the number: refused.
  QTest::keyClicks(m_edit, "a,-+*");
  EXPECT_EQ(m_edit->text(), "-1234,5");
  QTest::keyClick(m_edit, Qt::Key_Return);
  EXPECT_EQ(m_edit->text(), "-1.234,5");
  EXPECT_EQ(m_edit->value(), -1234.5);
}

TEST_F(CalcEditWindow, ATypedNumberIsShownByThePatternWhenTheBoxIsLeft) {
  m_edit->setLocale(kEnglish);
  QTest::keyClicks(m_edit, "98765,4321");
  EXPECT_EQ(m_edit->text(), "98765.4321");
  // A local child of the fixture's window: it is destroyed at the end of the test, before its
  // parent, and so is not deleted a second time.
  QWidget other(&m_window);
  other.setFocusPolicy(Qt::StrongFocus);
  other.show();
  other.setFocus();
  EXPECT_EQ(m_edit->text(), "98,765.43");
  EXPECT_EQ(m_edit->value(), 98765.43);
}

// The typed 12,5 has not been confirmed by Return or by leaving the box, yet it must be the
// calculator's first operand: 12.5 * 2 = 25.
TEST_F(CalcEditWindow, TheCalculatorStartsFromATypedNumber) {
  QTest::keyClicks(m_edit, "12,5");
  QTest::keyClick(handle(), Qt::Key_F2);
  EXPECT_EQ(m_edit->text(), "12,5");
  type("*2=");
  EXPECT_EQ(m_edit->text(), "25");
}

TEST(CalcEdit, TheButtonStandsInsideTheRightEdgeAndFollowsTheBoxsSize) {
  QWidget panel;
  auto* edit = new CalcEdit(&panel);
  edit->setGeometry(kDesignBounds);
  panel.show();
  const QAbstractButton& button = *edit->calculatorButton();
  // The box is 105 by 33 with 2 pixels left free at the edges: 82 + 21 = 103 and 33 - 4 = 29. At
  // height 48 only the button's height changes, to 44.
  EXPECT_EQ(button.geometry(), QRect(82, 2, 21, 29));
  EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
  edit->resize(105, 48);
  EXPECT_EQ(button.geometry(), QRect(82, 2, 21, 44));
}

TEST(CalcEdit, TheButtonShowsACalculatorPictureGreyedWhenDisabled) {
  CalcEdit edit;
  const QIcon icon = edit.calculatorButton()->icon();
  const QImage normal = icon.pixmap(QSize(14, 12), QIcon::Normal).toImage();
  const QImage disabled = icon.pixmap(QSize(14, 12), QIcon::Disabled).toImage();
  EXPECT_EQ(normal.size(), QSize(14, 12));
  EXPECT_EQ(disabled.size(), QSize(14, 12));
  EXPECT_NE(normal, disabled);
  EXPECT_EQ(edit.calculatorButton()->iconSize(), QSize(14, 12));
}

TEST(PopupCalculator, FiveRowsOfKeysFitThePanelWithEvenMargins) {
  PopupCalculator calculator;
  EXPECT_EQ(calculator.size(), kPopupSize);
  QRect keys;
  for (Calculator::Key key : Calculator::kAllKeys) {
    const QAbstractButton* button = calculator.keyButton(key);
    ASSERT_NE(button, nullptr);
    const int width = key == Calculator::Key::Equals ? 2 * PopupCalculator::kKeySize + PopupCalculator::kKeySpacing
                                                     : PopupCalculator::kKeySize;
    EXPECT_EQ(button->size(), QSize(width, PopupCalculator::kKeySize)) << button->text().toStdString();
    // Collects the bounding rectangle of the keys. Starting from a null rectangle adds nothing to
    // it, so the check after the loop compares the outer edges of the keys alone with the margins.
    keys |= button->geometry();
  }
  const int margin = PopupCalculator::kMargin;
  EXPECT_EQ(keys, QRect(margin, margin, kPopupSize.width() - 2 * margin, kPopupSize.height() - 2 * margin));
  // The rows as drawn, top to bottom.
  const QStringList expected = {"7", "8", "9", "/", "4", "5", "6", "*", "1", "2", "3", "-", "0", ".", "±", "+",
                                "C", "<-", "="};
  calculator.setLocale(kEnglish);
  QList<const QAbstractButton*> ordered;
  for (Calculator::Key key : Calculator::kAllKeys) ordered << calculator.keyButton(key);
  // Sorts by row, then by column, to compare the labels in reading order whatever the order of
  // kAllKeys. This relies on the keys of a row having the same y.
  std::sort(ordered.begin(), ordered.end(), [](const QAbstractButton* a, const QAbstractButton* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  QStringList labels;
  for (const QAbstractButton* button : ordered) labels << button->text();
  EXPECT_EQ(labels, expected);
}

}  // namespace
}  // namespace quindra::ui
