/*
 * Checks a number box with two arrow buttons, in which what is typed and what is finally kept may
 * differ. Reading gives the number as typed, even out of range; losing the focus, setting a value
 * and stepping bring the text to a whole number between the limits. Most tests put a text into a
 * box set up with fixed limits, cause one such event and compare the text afterwards, with a
 * counter in place of the beep. A second fixture puts the box into a dialog with a default button,
 * for what depends on real focus and on Enter.
 */
#include "ui/widgets/SpinEdit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <limits>

namespace quindra::ui {
namespace {

const char* const kItalian = "it_IT";  // decimal ","
const char* const kEnglish = "en_US";  // decimal "."

// The upper limit of the box under test. Texts such as "300" are chosen to lie above it.
constexpr int kMaximumOfDesign = 225;
constexpr int kPageOfDesign = 10;

// Under valgrind long double computes with no more precision than double.
bool hasExtendedPrecision() {
  if (std::numeric_limits<long double>::digits <= std::numeric_limits<double>::digits) return false;
  // Volatile keeps the compiler from working out the sum in advance with more precision than the
  // running program has.
  volatile long double one = 1.0L;
  volatile long double tiny = std::ldexp(1.0L, -60);
  return one + tiny != one;
}

// The event goes to the box alone; no other widget gains the focus, and the box need not be
// visible.
void loseFocus(QWidget& widget, Qt::FocusReason reason) {
  QFocusEvent event(QEvent::FocusOut, reason);
  QApplication::sendEvent(&widget, &event);
}

// The answer box as designed: 0 to 225, step 1, page 10, 81 x 39.
void setUpAsDesigned(SpinEdit& box, int& beeps) {
  // No lower limit is set here; the tests expect the box to stop at 0. The beep callback keeps a
  // reference to the counter, so the counter must live as long as the box can beep.
  box.setLocale(QLocale(QString::fromLatin1(kItalian)));
  box.setMaximum(kMaximumOfDesign);
  box.setIncrement(1);
  box.setPageSize(kPageOfDesign);
  box.resize(81, 39);
  box.setBeep([&beeps] { ++beeps; });
}

class SpinEditTest : public ::testing::Test {
protected:
  SpinEditTest() { setUpAsDesigned(m_box, m_beeps); }

  SpinEdit m_box;
  int m_beeps = 0;
};

// The whole text must be a number in the locale, otherwise it reads as 0: "12abc", "1 2" and, in
// Italian, "3.5" all do. Spaces around a number are accepted. The limits play no part, so 300 and
// -5 come back as typed. Only an empty text is changed by the read, to "0".
TEST_F(SpinEditTest, ReadsItsTextAsADecimalNumberWithoutClamping) {
  struct Case {
    const char* locale;
    const char* text;
    long double value;
    const char* textAfterRead;
  };
  const Case cases[] = {
      {kItalian, "", 0, "0"},         {kItalian, "17", 17, "17"},       {kItalian, "300", 300, "300"},
      {kItalian, "-5", -5, "-5"},     {kItalian, "+7", 7, "+7"},        {kItalian, " 7 ", 7, " 7 "},
      {kItalian, "3,5", 3.5L, "3,5"}, {kItalian, ",5", 0.5L, ",5"},     {kItalian, "3.5", 0, "3.5"},
      {kItalian, "abc", 0, "abc"},    {kItalian, "12abc", 0, "12abc"},  {kItalian, "-", 0, "-"},
      {kItalian, "1,2,3", 0, "1,2,3"}, {kItalian, "1 2", 0, "1 2"},     {kItalian, "--5", 0, "--5"},
      {kEnglish, "3.5", 3.5L, "3.5"}, {kEnglish, "3,5", 0, "3,5"},      {kEnglish, "300", 300, "300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.locale << " \"" << c.text << "\"");
    m_box.setLocale(QLocale(QString::fromLatin1(c.locale)));
    m_box.setText(QString::fromUtf8(c.text));
    EXPECT_EQ(m_box.value(), c.value);
    EXPECT_EQ(m_box.text().toStdString(), c.textAfterRead);
  }
  // Unreadable text is not announced: no case in the table makes a beep.
  EXPECT_EQ(m_beeps, 0);
}

TEST_F(SpinEditTest, ReadsTwentyDigitsToTheFullPrecisionOfLongDouble) {
  if (!hasExtendedPrecision()) GTEST_SKIP() << "long double is no wider than double here";
  m_box.setText("18446744073709551615");
  // The number is also far above the limit of 225, so it shows once more that reading does not
  // clamp.
  EXPECT_EQ(m_box.value(), static_cast<long double>(std::numeric_limits<unsigned long long>::max()));
}

// The text is read, made whole and brought into range: "300" becomes 225, "-5" becomes 0 and "3,5"
// becomes 4. What cannot be read counts as 0. A number already fit is still rewritten plainly, so
// "007" becomes "7".
TEST_F(SpinEditTest, LosingTheFocusLeavesAWholeNumberInRange) {
  struct Case {
    const char* locale;
    const char* text;
    const char* textAfter;
  };
  const Case cases[] = {
      {kItalian, "300", "225"}, {kItalian, "-5", "0"},  {kItalian, "", "0"},     {kItalian, "abc", "0"},
      {kItalian, "225", "225"}, {kItalian, "007", "7"}, {kItalian, "+12", "12"}, {kItalian, "3,5", "4"},
      {kItalian, "2,4", "2"},   {kItalian, "3.5", "0"}, {kEnglish, "3.5", "4"},  {kEnglish, "-0.4", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.locale << " \"" << c.text << "\"");
    m_box.setLocale(QLocale(QString::fromLatin1(c.locale)));
    m_box.setText(QString::fromUtf8(c.text));
    loseFocus(m_box, Qt::MouseFocusReason);
    EXPECT_EQ(m_box.text().toStdString(), c.textAfter);
  }
  EXPECT_EQ(m_beeps, 0);
}

// The text is out of range on purpose. A popup must not cause the clamping that other focus losses
// do.
TEST_F(SpinEditTest, KeepsItsTextWhenTheFocusGoesToAPopup) {
  m_box.setText("300");
  loseFocus(m_box, Qt::PopupFocusReason);
  EXPECT_EQ(m_box.text().toStdString(), "300");
}

// Infinities end at the nearer limit and a NaN becomes 0. Halves go up, so 224.5 gives 225, which
// is just inside the range.
TEST_F(SpinEditTest, ShowsAValueClampedAndWhole) {
  struct Case {
    long double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {17, "17"},
      {300, "225"},
      {-5, "0"},
      {224.5L, "225"},
      {7.5L, "8"},
      {0.4L, "0"},
      {std::numeric_limits<long double>::infinity(), "225"},
      {-std::numeric_limits<long double>::infinity(), "0"},
      {std::numeric_limits<long double>::quiet_NaN(), "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    m_box.setValue(c.value);
    EXPECT_EQ(m_box.text().toStdString(), c.text);
  }
}

TEST_F(SpinEditTest, ShowsLargeValuesWithoutGrouping) {
  // The limit has to be raised first, or the value would be cut to 225. Italian grouping would
  // then show as "12.345".
  m_box.setMaximum(100000);
  m_box.setValue(12345);
  EXPECT_EQ(m_box.text().toStdString(), "12345");
}

// The step is added to the number as typed and the sum is clamped afterwards. From 300, Down gives
// 299 and so 225; clamping first would give 224. In the same way -5 goes by Up to -4 and then to
// 0. Text that cannot be read counts as 0, so Page Up from "abc" gives 10.
TEST_F(SpinEditTest, StepsByTheKeysAndClampsAtBothEnds) {
  struct Case {
    const char* text;
    Qt::Key key;
    const char* textAfter;
  };
  const Case cases[] = {
      {"0", Qt::Key_Up, "1"},          {"12", Qt::Key_Down, "11"},     {"0", Qt::Key_Down, "0"},
      {"225", Qt::Key_Up, "225"},      {"100", Qt::Key_PageUp, "110"}, {"100", Qt::Key_PageDown, "90"},
      {"220", Qt::Key_PageUp, "225"},  {"5", Qt::Key_PageDown, "0"},   {"300", Qt::Key_Down, "225"},
      {"-5", Qt::Key_Up, "0"},         {"", Qt::Key_Up, "1"},          {"abc", Qt::Key_PageUp, "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.text << "\" key " << c.key);
    m_box.setText(QString::fromUtf8(c.text));
    QTest::keyClick(&m_box, c.key);
    EXPECT_EQ(m_box.text().toStdString(), c.textAfter);
  }
  EXPECT_EQ(m_beeps, 0);
}

TEST_F(SpinEditTest, StepsByTheArrowButtons) {
  struct Case {
    const char* text;
    bool up;
    const char* textAfter;
  };
  const Case cases[] = {
      {"4", true, "5"}, {"4", false, "3"}, {"0", false, "0"}, {"225", true, "225"}, {"300", false, "225"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.text << "\" " << (c.up ? "up" : "down"));
    m_box.setText(QString::fromUtf8(c.text));
    QAbstractButton* button = c.up ? m_box.upButton() : m_box.downButton();
    // The click is sent to the button itself, in the button's own coordinates.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(m_box.text().toStdString(), c.textAfter);
  }
}

// Press and release are sent apart to show which of them steps. The release must not add a second
// step.
TEST_F(SpinEditTest, AnArrowStepsAsItGoesDownNotAsItComesUp) {
  m_box.setText("4");
  QAbstractButton* down = m_box.downButton();
  QTest::mousePress(down, Qt::LeftButton, {}, down->rect().center());
  EXPECT_EQ(m_box.text().toStdString(), "3");
  QTest::mouseRelease(down, Qt::LeftButton, {}, down->rect().center());
  EXPECT_EQ(m_box.text().toStdString(), "3");
}

// Reads the settings and does not hold a button down, so the test needs no waiting time.
TEST_F(SpinEditTest, HeldArrowButtonsRepeatAfter400MsThenEvery100Ms) {
  for (QAbstractButton* button : {m_box.upButton(), m_box.downButton()}) {
    EXPECT_TRUE(button->autoRepeat());
    EXPECT_EQ(button->autoRepeatDelay(), 400);
    EXPECT_EQ(button->autoRepeatInterval(), 100);
  }
}

TEST_F(SpinEditTest, StacksTheButtons17PxWideInsideTheRightEdgeAtAnySize) {
  m_box.show();  // a hidden widget hears of its new size only when shown
  // The heights give an odd, an odd and an even space to share, and finally none at all.
  for (const QSize size : {QSize(81, 39), QSize(81, 57), QSize(81, 20), QSize(81, 0)}) {
    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
    m_box.resize(size);
    const QRect up = m_box.upButton()->geometry();
    const QRect down = m_box.downButton()->geometry();
    EXPECT_EQ(up.width(), SpinEdit::kButtonWidth);
    EXPECT_EQ(down.width(), SpinEdit::kButtonWidth);
    EXPECT_EQ(up.left(), down.left());
    // The right side of a rectangle is its last pixel: at width 81 it is 78, which leaves columns
    // 79 and 80 for the border, and the buttons begin at 62.
    EXPECT_EQ(up.right(), size.width() - 3);
    EXPECT_EQ(up.top(), 2);
    // Uses top plus height because the bottom of a QRect is one less. At height 39 the 35 pixels
    // are split 18 and 17, so the lower button starts at 20.
    EXPECT_EQ(down.top(), up.top() + up.height());
    // At height 0 the difference would be -4, so the space is held at zero and both buttons have
    // no height.
    EXPECT_EQ(up.height() + down.height(), std::max(0, size.height() - 4));
    // An odd pixel goes to the upper button, never to the lower one.
    EXPECT_GE(up.height() - down.height(), 0);
    EXPECT_LE(up.height() - down.height(), 1);
  }
  // Keeps the text from running under the buttons.
  EXPECT_GE(m_box.textMargins().right(), SpinEdit::kButtonWidth);
}

// If a button took the focus, using it would count as leaving the box and clamp the text before
// the step.
TEST_F(SpinEditTest, ButtonsNeverTakeTheFocus) {
  EXPECT_EQ(m_box.upButton()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(m_box.downButton()->focusPolicy(), Qt::NoFocus);
}

struct TypingCase {
  const char* text;
  int selectionStart;
  int selectionLength;
  const char* typed;
  const char* textAfter;
  int beeps;
};

// A sign is refused whenever the text already begins with one, even if all of it is selected and
// would be replaced: "-12" stays and beeps. With "12" selected the sign goes in. Refused keys
// leave the text and the selected characters alone.
TEST_F(SpinEditTest, TakesDigitsAndASignAsFirstCharacterOnly) {
  const TypingCase cases[] = {
      {"", 0, 0, "123", "123", 0},
      {"", 0, 0, "-5", "-5", 0},
      {"", 0, 0, "+5", "+5", 0},
      {"1", 1, 0, "-", "1", 1},
      {"12", 0, 0, "-", "-12", 0},
      {"-12", 0, 0, "+", "-12", 1},
      {"-12", 0, 3, "-", "-12", 1},
      {"12", 0, 2, "-", "-", 0},
      {"12", 2, 0, "a", "12", 1},
      {"12", 2, 0, ",", "12", 1},
      {"12", 2, 0, " ", "12", 1},
      {"12", 2, 0, "4x5", "1245", 1},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.text << "\" typing \"" << c.typed << "\"");
    m_beeps = 0;
    // Text first, then selection: setting the text moves the cursor and drops what was selected.
    m_box.setText(QString::fromUtf8(c.text));
    m_box.setSelection(c.selectionStart, c.selectionLength);
    QTest::keyClicks(&m_box, QString::fromUtf8(c.typed));
    EXPECT_EQ(m_box.text().toStdString(), c.textAfter);
    EXPECT_EQ(m_beeps, c.beeps);
  }
}

TEST_F(SpinEditTest, TakesTheEditingKeysAndRefusesEnter) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* textAfter;
    int beeps;
  };
  const Case cases[] = {
      {Qt::Key_Backspace, Qt::NoModifier, "12", 0}, {Qt::Key_Home, Qt::NoModifier, "123", 0},
      {Qt::Key_X, Qt::ControlModifier, "123", 0},   {Qt::Key_Return, Qt::NoModifier, "123", 1},
      {Qt::Key_Enter, Qt::KeypadModifier, "123", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key);
    m_beeps = 0;
    // Leaves the cursor at the end, so Backspace removes the 3.
    m_box.setText("123");
    QTest::keyClick(&m_box, c.key, c.modifiers);
    EXPECT_EQ(m_box.text().toStdString(), c.textAfter);
    EXPECT_EQ(m_beeps, c.beeps);
  }
}

// A shown, active dialog with a default button and a plain line edit before the box.
class SpinEditWindowTest : public ::testing::Test {
protected:
  // The dialog is the first member, so it exists before its children. They are created in the
  // order in which Tab visits them, and the dialog deletes them.
  SpinEditWindowTest()
      : m_before(new QLineEdit(&m_dialog)), m_box(new SpinEdit(&m_dialog)), m_default(new QPushButton("OK", &m_dialog)) {
    setUpAsDesigned(*m_box, m_beeps);
    m_box->move(0, 40);
    m_box->setText("17");
    m_default->move(0, 100);
    // A dialog clicks its default button when Enter reaches it, so any Enter that the box lets
    // through is counted here.
    m_default->setDefault(true);
    QObject::connect(m_default, &QPushButton::clicked, [this] { ++m_defaultClicks; });
    m_dialog.resize(200, 140);
    m_dialog.show();
    QApplication::setActiveWindow(&m_dialog);
    m_before->setFocus();
  }

  QDialog m_dialog;
  QLineEdit* m_before;
  SpinEdit* m_box;
  QPushButton* m_default;
  int m_beeps = 0;
  int m_defaultClicks = 0;
};

TEST_F(SpinEditWindowTest, EnterInTheBoxPressesNoDefaultButton) {
  m_box->setFocus(Qt::TabFocusReason);
  QTest::keyClick(m_box, Qt::Key_Return);
  EXPECT_EQ(m_defaultClicks, 0);
  // The single beep shows that the box handled the key itself and that the key was not simply
  // lost.
  EXPECT_EQ(m_beeps, 1);
}

TEST_F(SpinEditWindowTest, SelectsItsWholeTextWhenTheFocusComesOtherThanByTheMouse) {
  for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::OtherFocusReason, Qt::ActiveWindowFocusReason}) {
    SCOPED_TRACE(testing::Message() << "reason " << reason);
    // Takes the focus out, so that the next setFocus is a real change. 17 is in range, so leaving
    // does not alter the text.
    m_before->setFocus();
    m_box->setCursorPosition(0);
    m_box->setFocus(reason);
    ASSERT_TRUE(m_box->hasFocus());
    EXPECT_EQ(m_box->selectedText().toStdString(), "17");
  }
}

TEST_F(SpinEditWindowTest, AClickIntoTheBoxSelectsNothing) {
  // Ten pixels from the left edge, well clear of the buttons, which begin at 62 in a box 81 wide.
  QTest::mouseClick(m_box, Qt::LeftButton, {}, QPoint(10, m_box->height() / 2));
  ASSERT_TRUE(m_box->hasFocus());
  EXPECT_FALSE(m_box->hasSelectedText());
}

TEST_F(SpinEditWindowTest, AClickOnAnArrowStepsAndLeavesTheFocusWhereItWas) {
  m_box->setFocus(Qt::TabFocusReason);
  // The step starts from 17 with the box focused. Had the focus moved, the box would no longer
  // report it on the next line.
  QTest::mouseClick(m_box->upButton(), Qt::LeftButton, {}, m_box->upButton()->rect().center());
  EXPECT_TRUE(m_box->hasFocus());
  EXPECT_EQ(m_box->text().toStdString(), "18");
}

TEST_F(SpinEditWindowTest, LeavingTheBoxClampsWhatWasTyped) {
  m_box->setFocus(Qt::TabFocusReason);
  // The focus by Tab has selected "17", so the first digit replaces it and the box holds "300" and
  // not "17300".
  QTest::keyClicks(m_box, "300");
  EXPECT_EQ(m_box->value(), 300);
  // The click moves the focus to the button, and that loss of focus is what clamps the text. Until
  // then the value was still 300.
  QTest::mouseClick(m_default, Qt::LeftButton);
  EXPECT_EQ(m_box->text().toStdString(), "225");
  EXPECT_EQ(m_box->value(), 225);
}

}  // namespace
}  // namespace quindra::ui
