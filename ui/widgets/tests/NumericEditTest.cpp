/*
 * Checks a number entry box from three sides: how a value is written as text, how text is read
 * back as a value, and which keys may change the text. Most tests put a text or value into a box
 * that is not shown, send it events directly, and compare the resulting text and the number of
 * beeps. The beep callback is replaced by a counter, so a refusal can be checked without sound.
 * Reading and focus loss can both rewrite the text, so the order of the calls within a test
 * matters. The tests that need real focus changes use a shown window with a second field to move
 * from.
 */
#include "ui/widgets/NumericEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QImage>
#include <QTest>
#include <cmath>
#include <limits>

namespace quindra::ui {
namespace {

const char* const kItalian = "it_IT";  // group ".", decimal ","
const char* const kEnglish = "en_US";  // group ",", decimal "."

// Under valgrind long double computes with no more precision than double.
bool hasExtendedPrecision() {
  if (std::numeric_limits<long double>::digits <= std::numeric_limits<double>::digits) return false;
  // The volatile variables make the sum happen at run time, under the arithmetic really in force.
  // 1 + 2^-60 needs 61 significant bits: a 64-bit significand keeps the small term, a 53-bit one
  // rounds it away and the result equals 1.
  volatile long double one = 1.0L;
  volatile long double tiny = std::ldexp(1.0L, -60);
  return one + tiny != one;
}

// Delivers only the event, so the box needs neither a window nor the real focus. The reason is
// passed on because the box treats a popup differently from other causes.
void loseFocus(QWidget& widget, Qt::FocusReason reason) {
  QFocusEvent event(QEvent::FocusOut, reason);
  QApplication::sendEvent(&widget, &event);
}

class NumericEditTest : public ::testing::Test {
protected:
  NumericEditTest() { useLocale(kItalian); }

  // Changes the separators in use, but leaves the box's text and the beep count as they are. Tests
  // that loop over locales reset those themselves.
  void useLocale(const char* name) {
    m_edit.setLocale(QLocale(QString::fromLatin1(name)));
    m_edit.setBeep([this] { ++m_beeps; });
  }

  NumericEdit m_edit;
  int m_beeps = 0;
};

// Halves round away from zero, so 2.5 shows as 3 and -2.5 as (3). The sign is decided after
// rounding: -0.4 becomes a plain 0 without parentheses. The value 1e20 is beyond a 64-bit integer
// and must still come out digit by digit, and a NaN shows as 0.
TEST_F(NumericEditTest, ShowsWholeNumbersGroupedWithNegativesInParentheses) {
  struct Case {
    const char* locale;
    long double value;
    const char* text;
  };
  const Case cases[] = {
      {kItalian, 0, "0"},
      {kItalian, 15, "15"},
      {kItalian, 1234, "1.234"},
      {kItalian, -5, "(5)"},
      {kItalian, 1234567, "1.234.567"},
      {kItalian, -1234567, "(1.234.567)"},
      {kItalian, 2.5L, "3"},
      {kItalian, -2.5L, "(3)"},
      {kItalian, 0.4L, "0"},
      {kItalian, -0.4L, "0"},
      {kItalian, 1234.5L, "1.235"},
      {kItalian, 1e20L, "100.000.000.000.000.000.000"},
      {kItalian, std::numeric_limits<long double>::quiet_NaN(), "0"},
      {kEnglish, 0, "0"},
      {kEnglish, 15, "15"},
      {kEnglish, 1234, "1,234"},
      {kEnglish, -5, "(5)"},
      {kEnglish, 1234567, "1,234,567"},
      {kEnglish, -1234.5L, "(1,235)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.locale << " " << static_cast<double>(c.value));
    useLocale(c.locale);
    // A box keeps a text that already reads as the value it is given, so a text left by the
    // previous case could survive. Emptying it first makes setValue write.
    m_edit.setText("");
    m_edit.setValue(c.value);
    EXPECT_EQ(m_edit.text().toStdString(), c.text);
  }
  // The count is not reset between the cases, so this covers the whole table: showing a value is
  // silent, even for NaN.
  EXPECT_EQ(m_beeps, 0);
}

// Infinity must appear as a long row of digits and not as a word. The largest double has 309
// digits, hence the bound of 300, and group dots are the only other character allowed.
TEST_F(NumericEditTest, ShowsAValueBeyondEveryDoubleInDigits) {
  m_edit.setValue(std::numeric_limits<long double>::infinity());
  const QString shown = m_edit.text();
  EXPECT_GT(shown.size(), 300);
  EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](QChar c) { return c.isDigit() || c == u'.'; }))
      << shown.toStdString();
}

// Each case reads its text once with value(), and once more in a fresh box that loses the
// focus: a text that beeps when read beeps there too.
TEST_F(NumericEditTest, ReadsTheDigitsAndDecimalSeparatorsOfItsText) {
  struct Case {
    const char* locale;
    const char* text;
    long double value;
    bool beeps;
    const char* textAfterRead;
    const char* textAfterFocusOut;
  };
  const Case cases[] = {
      {kItalian, "1.234", 1234, false, "1.234", "1.234"},
      {kItalian, "1234", 1234, false, "1234", "1.234"},
      {kItalian, "(5)", -5, false, "(5)", "(5)"},
      {kItalian, "(5", -5, false, "(5", "(5)"},
      {kItalian, "-", 0, true, "-", "0"},
      {kItalian, "12abc", 12, false, "12abc", "12"},
      {kItalian, "", 0, false, "0", "0"},
      {kItalian, "-3", -3, false, "-3", "(3)"},
      {kItalian, "12-3", -123, false, "12-3", "(123)"},
      {kItalian, "+7", 7, false, "+7", "7"},
      {kItalian, "3,5", 3.5L, false, "3,5", "4"},
      {kItalian, "-2,5", -2.5L, false, "-2,5", "(3)"},
      {kItalian, "0,4", 0.4L, false, "0,4", "0"},
      {kItalian, ",5", 0.5L, false, ",5", "1"},
      {kItalian, "3.5", 35, false, "3.5", "35"},
      {kItalian, "1 234 567", 1234567, false, "1 234 567", "1.234.567"},
      {kItalian, "abc", 0, true, "abc", "0"},
      {kItalian, ",", 0, true, ",", "0"},
      {kItalian, "1,2,3", 0, true, "1,2,3", "0"},
      {kEnglish, "1,234", 1234, false, "1,234", "1,234"},
      {kEnglish, "(5)", -5, false, "(5)", "(5)"},
      {kEnglish, "-", 0, true, "-", "0"},
      {kEnglish, "12abc", 12, false, "12abc", "12"},
      {kEnglish, "", 0, false, "0", "0"},
      {kEnglish, "-3", -3, false, "-3", "(3)"},
      {kEnglish, "3.5", 3.5L, false, "3.5", "4"},
      {kEnglish, "3,5", 35, false, "3,5", "35"},
      {kEnglish, "abc", 0, true, "abc", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.locale << " \"" << c.text << "\"");
    useLocale(c.locale);
    m_beeps = 0;
    m_edit.setText(QString::fromUtf8(c.text));
    // Reading comes before the check of the text because it may write: an empty box turns into
    // "0". Other texts stay as typed, even those that beep.
    EXPECT_EQ(m_edit.value(), c.value);
    EXPECT_EQ(m_beeps, c.beeps ? 1 : 0);
    EXPECT_EQ(m_edit.text().toStdString(), c.textAfterRead);

    // The text is set again because the read above may have changed it, and the count restarts so
    // that focus loss must account for its own single beep.
    m_beeps = 0;
    m_edit.setText(QString::fromUtf8(c.text));
    loseFocus(m_edit, Qt::TabFocusReason);
    EXPECT_EQ(m_edit.text().toStdString(), c.textAfterFocusOut);
    EXPECT_EQ(m_beeps, c.beeps ? 1 : 0);
  }
}

TEST_F(NumericEditTest, ReadsTwentyDigitsToTheFullPrecisionOfLongDouble) {
  if (!hasExtendedPrecision()) GTEST_SKIP() << "long double is no wider than double here";
  // 2^64 - 1 fills all 64 bits of the significand. A reader that passed through double would round
  // it up to 2^64 and fail the comparison.
  const long double twoTo64Less1 = static_cast<long double>(std::numeric_limits<unsigned long long>::max());
  m_edit.setText("18446744073709551615");
  EXPECT_EQ(m_edit.value(), twoTo64Less1);
  loseFocus(m_edit, Qt::TabFocusReason);
  EXPECT_EQ(m_edit.text().toStdString(), "18.446.744.073.709.551.615");
  // Reads the grouped text that the focus loss has just written, so the number must survive the
  // round trip through its own format.
  EXPECT_EQ(m_edit.value(), twoTo64Less1);
}

// The box compares the new value with what its text reads as, and leaves the text alone when they
// agree: "007" stays for 7 but becomes "8" for 8. Empty and unreadable texts are replaced even for
// 0, and the comparison itself makes no beep.
TEST_F(NumericEditTest, ShowingTheValueItReadsKeepsTheText) {
  struct Case {
    const char* text;
    long double value;
    const char* textAfter;
  };
  const Case cases[] = {
      {"007", 7, "007"},     {"1234", 1234, "1234"}, {"3,5", 3.5L, "3,5"}, {"-5", -5, "-5"},
      {"007", 8, "8"},       {"", 0, "0"},           {"abc", 0, "0"},      {"3,5", 4, "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m_edit.setText(QString::fromUtf8(c.text));
    m_edit.setValue(c.value);
    EXPECT_EQ(m_edit.text().toStdString(), c.textAfter);
  }
  EXPECT_EQ(m_beeps, 0);
}

// A popup takes the focus only for a while, so the text is not rewritten: "1234" does not become
// "1.234".
TEST_F(NumericEditTest, KeepsItsTextWhenTheFocusGoesToAPopup) {
  m_edit.setText("1234");
  loseFocus(m_edit, Qt::PopupFocusReason);
  EXPECT_EQ(m_edit.text().toStdString(), "1234");
}

// Typing goes in at the selection, or at the cursor where nothing is selected.
struct TypingCase {
  const char* text;
  int selectionStart;
  int selectionLength;
  const char* typed;
  const char* textAfter;
  int beeps;
};

// A sign goes in at position 0 if the text has none there, or if the whole text is selected and so
// replaced. With only "-1" of "-12" selected it is refused, and the selected characters stay.
// Separators are refused when typed, although the reader accepts them.
TEST_F(NumericEditTest, TakesDigitsAndASignAtTheStartOnly) {
  const TypingCase cases[] = {
      {"", 0, 0, "123", "123", 0},
      {"", 0, 0, "-12", "-12", 0},
      {"", 0, 0, "+7", "+7", 0},
      {"1", 1, 0, "-", "1", 1},
      {"1", 1, 0, "+", "1", 1},
      {"12", 0, 0, "-", "-12", 0},
      {"-12", 0, 0, "-", "-12", 1},
      {"+12", 0, 0, "-", "+12", 1},
      {"-12", 0, 2, "+", "-12", 1},
      {"-12", 0, 3, "-", "-", 0},
      {"-12", 0, 3, "+", "+", 0},
      {"12", 0, 2, "-", "-", 0},
      {"12", 1, 1, "-", "12", 1},
      {"12", 2, 0, "a", "12", 1},
      {"12", 2, 0, " ", "12", 1},
      {"12", 2, 0, ",", "12", 1},
      {"12", 2, 0, ".", "12", 1},
      {"12", 2, 0, "(", "12", 1},
      {"12", 2, 0, "3a4", "1234", 1},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.text << "\" typing \"" << c.typed << "\"");
    m_beeps = 0;
    m_edit.setText(QString::fromUtf8(c.text));
    // With a length of 0 this just places the cursor, which setText has left at the end.
    m_edit.setSelection(c.selectionStart, c.selectionLength);
    // Sends one key per character, so each is judged alone: of "3a4" the digits go in and the
    // letter costs one beep.
    QTest::keyClicks(&m_edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(m_edit.text().toStdString(), c.textAfter);
    EXPECT_EQ(m_beeps, c.beeps);
  }
}

TEST_F(NumericEditTest, TakesTheEditingKeysAndRefusesEnter) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Delete needs the cursor at 0 to have a character after it; Backspace needs it at 3 to have
    // one before it.
    int cursor;
    const char* textAfter;
    int beeps;
  };
  const Case cases[] = {
      {Qt::Key_Backspace, Qt::NoModifier, 3, "12", 0},
      {Qt::Key_Delete, Qt::NoModifier, 0, "23", 0},
      {Qt::Key_Left, Qt::NoModifier, 3, "123", 0},
      {Qt::Key_Home, Qt::NoModifier, 3, "123", 0},
      {Qt::Key_End, Qt::NoModifier, 0, "123", 0},
      {Qt::Key_Escape, Qt::NoModifier, 3, "123", 0},
      {Qt::Key_X, Qt::ControlModifier, 3, "123", 0},
      {Qt::Key_Return, Qt::NoModifier, 3, "123", 1},
      {Qt::Key_Enter, Qt::KeypadModifier, 3, "123", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key);
    m_beeps = 0;
    m_edit.setText("123");
    m_edit.setCursorPosition(c.cursor);
    QTest::keyClick(&m_edit, c.key, c.modifiers);
    EXPECT_EQ(m_edit.text().toStdString(), c.textAfter);
    EXPECT_EQ(m_beeps, c.beeps);
  }
}

TEST_F(NumericEditTest, PastesWithoutFiltering) {
  // Both the comma and the x would be refused as typed keys, so their arrival shows that pasting
  // goes round the key filter. The reader then drops the x.
  QApplication::clipboard()->setText("3,5x");
  m_edit.setText("");
  QTest::keyClick(&m_edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(m_edit.text().toStdString(), "3,5x");
  EXPECT_EQ(m_beeps, 0);
  EXPECT_EQ(m_edit.value(), 3.5L);
}

TEST_F(NumericEditTest, SelectsAllWithCtrlA) {
  m_edit.setText("1234");
  m_edit.setCursorPosition(0);
  QTest::keyClick(&m_edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(m_edit.selectedText().toStdString(), "1234");
  EXPECT_EQ(m_beeps, 0);
}

TEST_F(NumericEditTest, DrawsASunkenBorderRoundAFieldInTheBaseColour) {
  m_edit.resize(49, 39);
  // The box is emptied so that no glyph covers the middle pixel, where the base colour is
  // expected.
  m_edit.setText("");
  const QImage image = m_edit.grab().toImage();
  const auto lightness = [&image](int x, int y) { return image.pixelColor(x, y).lightness(); };
  const int right = image.width() - 1;
  const int bottom = image.height() - 1;
  // Sunken means the left and top edges are darker than the right and bottom ones. The second
  // column from each side is compared as well, as the border is more than one pixel deep.
  EXPECT_LT(lightness(0, bottom / 2), lightness(right, bottom / 2));
  EXPECT_LT(lightness(right / 2, 0), lightness(right / 2, bottom));
  EXPECT_LT(lightness(1, bottom / 2), lightness(right - 1, bottom / 2));
  EXPECT_EQ(image.pixelColor(right / 2, bottom / 2), m_edit.palette().color(QPalette::Base));
}

TEST_F(NumericEditTest, TheFontColourIsTheTextColourOfTheEnabledBox) {
  const QColor green(0, 128, 0);
  m_edit.setFontColor(green);
  EXPECT_EQ(m_edit.fontColor(), green);
  EXPECT_EQ(m_edit.palette().color(QPalette::Active, QPalette::Text), green);
  EXPECT_EQ(m_edit.palette().color(QPalette::Inactive, QPalette::Text), green);
}

// A shown, active window with a plain line edit before the box in the tab chain.
class NumericEditFocusTest : public ::testing::Test {
protected:
  // The window is declared first, so it exists when the children are given it as parent. The plain
  // field is created before the box, which puts it ahead in the tab order.
  NumericEditFocusTest() : m_before(new QLineEdit(&m_window)), m_edit(new NumericEdit(&m_window)) {
    m_edit->setLocale(QLocale(QString::fromLatin1(kItalian)));
    m_edit->setGeometry(0, 40, 120, 39);
    // Left ungrouped, so that a rewrite on leaving shows as "1.234".
    m_edit->setText("1234");
    m_edit->setCursorPosition(0);
    m_window.resize(200, 100);
    m_window.show();
    QApplication::setActiveWindow(&m_window);
    m_before->setFocus();
  }

  // Compares with the current text and not a fixed one, because leaving the box between two rounds
  // regroups it. It would also hold for an empty box, so the text must not be empty.
  bool boxWhollySelected() const { return m_edit->selectedText() == m_edit->text(); }

  QWidget m_window;
  QLineEdit* m_before;
  NumericEdit* m_edit;
};

TEST_F(NumericEditFocusTest, SelectsItsWholeTextWhenTheFocusComesOtherThanByTheMouse) {
  const Qt::FocusReason reasons[] = {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::OtherFocusReason,
                                     Qt::ActiveWindowFocusReason, Qt::ShortcutFocusReason};
  for (const Qt::FocusReason reason : reasons) {
    SCOPED_TRACE(testing::Message() << "reason " << reason);
    // The focus has to leave first: setting it on a widget that already has it brings no new focus
    // event. The cursor call then clears any selection left over.
    m_before->setFocus();
    m_edit->setCursorPosition(0);
    m_edit->setFocus(reason);
    ASSERT_TRUE(m_edit->hasFocus());
    EXPECT_TRUE(boxWhollySelected());
  }
}

TEST_F(NumericEditFocusTest, TabIntoTheBoxSelectsItsText) {
  ASSERT_TRUE(m_before->hasFocus());
  QTest::keyClick(m_before, Qt::Key_Tab);
  ASSERT_TRUE(m_edit->hasFocus());
  EXPECT_TRUE(boxWhollySelected());
}

TEST_F(NumericEditFocusTest, AClickIntoTheBoxOrAReturningPopupSelectsNothing) {
  QTest::mouseClick(m_edit, Qt::LeftButton, {}, m_edit->rect().center());
  ASSERT_TRUE(m_edit->hasFocus());
  EXPECT_FALSE(m_edit->hasSelectedText());

  // Going through the plain field lets the focus come in a second time, now for the popup reason.
  m_before->setFocus();
  m_edit->setFocus(Qt::PopupFocusReason);
  ASSERT_TRUE(m_edit->hasFocus());
  EXPECT_FALSE(m_edit->hasSelectedText());
}

TEST_F(NumericEditFocusTest, LeavingTheBoxWritesItsTextByThePattern) {
  m_edit->setFocus(Qt::TabFocusReason);
  m_before->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(m_edit->text().toStdString(), "1.234");
}

}  // namespace
}  // namespace quindra::ui
