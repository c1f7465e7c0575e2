// The flat button: its frames at rest, under the pointer and pressed, its focus outline and
// dotted rectangle pixel by pixel; focus and clicks from mouse and keys; no accelerator; and
// what assistive tools read from it.
#include "ui/widgets/FlatButton.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace quindra::ui {
namespace {

// The palette entry for the window background, and the reference shade of the frame checks: its
// lightness is (240 + 166) / 2 = 203, and a side counts as light or dark by comparison with that.
const QColor kPanel(240, 202, 166);
const QColor kText(0, 0, 0);
const QColor kWindowFrame(0, 0, 0);
constexpr QSize kDesignSize(145, 33);  // "ESCI"
// Distance of the dotted focus rectangle from each edge. It doubles as the ring number passed to
// ringAt, since ring 0 is the outermost line of pixels.
constexpr int kFocusInset = 4;
// Left of the centred caption, where the frame and the focus rectangle lie on the bare face.
constexpr int kClearOfCaption = 30;

// The comparison is strict, as it is in darker: a pixel in the panel colour is neither, so a side
// that was not drawn fails both expectRaised and expectSunken.
bool lighter(const QColor& colour) { return colour.lightness() > kPanel.lightness(); }
bool darker(const QColor& colour) { return colour.lightness() < kPanel.lightness(); }

// A shown, active window with an edit box, the button and a second button, so that focus and
// keys behave as on a screen.
class FlatButtonTest : public testing::Test {
protected:
  // The edit box ends up with the focus, so each test starts from an unfocused button and the
  // resting frame is drawn without the outline. The window is shown and activated before that,
  // because a widget has the keyboard focus only in an active window.
  FlatButtonTest() {
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, kPanel);
    colours.setColor(QPalette::WindowText, kText);
    window.setPalette(colours);
    window.resize(400, 200);
    edit = new QLineEdit(&window);
    edit->setGeometry(10, 100, 100, 30);
    button = makeButton(QStringLiteral("ESCI"), {120, 8});
    second = makeButton(QStringLiteral("AZZERA"), {120, 50});
    QObject::connect(button, &QAbstractButton::clicked, [this] { ++clicks; });
    QObject::connect(second, &QAbstractButton::clicked, [this] { ++secondClicks; });
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    edit->setFocus(Qt::OtherFocusReason);
  }

  // The button belongs to the window, which deletes it. Size, font and pixel height are fixed here
  // because the pixel tests depend on where the caption ends.
  FlatButton* makeButton(const QString& caption, QPoint at) {
    auto* made = new FlatButton(&window);
    made->setGeometry(QRect(at, kDesignSize));
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(19);
    font.setBold(true);
    made->setFont(font);
    made->setText(caption);
    return made;
  }

  // The magenta fill equals neither kPanel nor kText, so a pixel that the button leaves unpainted
  // cannot pass for its face or its focus rectangle.
  QImage render() const {
    QImage image(button->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    button->render(&image);
    return image;
  }

  // Sends the enter event straight to the button, without moving a real pointer. The points agree
  // with the layout: (10, 10) inside a button placed at (120, 8) is (130, 18) in the window. The
  // event is handled before the call returns, so a render can follow at once.
  void hover() {
    QEnterEvent enter(QPointF(10, 10), QPointF(130, 18), QPointF(130, 18));
    QCoreApplication::sendEvent(button, &enter);
  }

  QPoint centre() const { return button->rect().center(); }

  QWidget window;
  QLineEdit* edit = nullptr;
  FlatButton* button = nullptr;
  FlatButton* second = nullptr;
  int clicks = 0;
  int secondClicks = 0;
};

// The colours of ring n (0 at the edge) at the middle of each side, away from the caption.
struct Ring {
  QColor top, left, bottom, right;
};

// For the 145 x 33 button, ring 0 is sampled at (30, 0), (0, 16), (30, 32) and (144, 16); ring 1
// at (30, 1), (1, 16), (30, 31) and (143, 16). The order of the values must match the order of the
// fields in Ring.
Ring ringAt(const QImage& image, int n) {
  const int w = image.width();
  const int h = image.height();
  return {image.pixelColor(kClearOfCaption, n), image.pixelColor(n, h / 2), image.pixelColor(kClearOfCaption, h - 1 - n),
          image.pixelColor(w - 1 - n, h / 2)};
}

void expectRaised(const Ring& ring) {
  EXPECT_TRUE(lighter(ring.top)) << ring.top.name().toStdString();
  EXPECT_TRUE(lighter(ring.left)) << ring.left.name().toStdString();
  EXPECT_TRUE(darker(ring.bottom)) << ring.bottom.name().toStdString();
  EXPECT_TRUE(darker(ring.right)) << ring.right.name().toStdString();
}

// Asks only for something darker than the panel, so a black outline would pass too. Where the
// outline matters, the caller checks its ring separately with expectAll.
void expectSunken(const Ring& ring) {
  for (const QColor& side : {ring.top, ring.left, ring.bottom, ring.right}) {
    EXPECT_TRUE(darker(side)) << side.name().toStdString();
  }
}

void expectAll(const Ring& ring, const QColor& colour) {
  for (const QColor& side : {ring.top, ring.left, ring.bottom, ring.right}) EXPECT_EQ(side, colour);
}

TEST_F(FlatButtonTest, AtRestAOnePixelFrameLightAboveAndLeftDarkBelowAndRight) {
  const QImage image = render();
  expectRaised(ringAt(image, 0));
  // The bare second ring is what proves the width: the frame is one pixel and no more.
  expectAll(ringAt(image, 1), kPanel);
  EXPECT_EQ(image.pixelColor(centre().x(), 8), kPanel) << "the face";
}

TEST_F(FlatButtonTest, UnderThePointerTheFrameIsTwoPixelsWide) {
  hover();
  QImage image = render();
  const Ring outer = ringAt(image, 0);
  expectRaised(outer);
  expectRaised(ringAt(image, 1));
  expectAll(ringAt(image, 2), kPanel);
  EXPECT_NE(outer.top, ringAt(image, 1).top) << "two shades";

  // The same button must fall back to the thin frame when the pointer goes, so the wide one is
  // tied to the pointer and does not stick.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(button, &leave);
  image = render();
  expectRaised(ringAt(image, 0));
  expectAll(ringAt(image, 1), kPanel);
}

TEST_F(FlatButtonTest, PressedTheTwoPixelFrameIsDarkAllRoundInsideTheFocusOutline) {
  hover();
  // The press also brings the focus, so the outline takes ring 0 and the two pixels of the frame
  // move in to rings 1 and 2. Ring 3 is then the first bare one.
  QTest::mousePress(button, Qt::LeftButton, {}, centre());
  const QImage image = render();
  expectAll(ringAt(image, 0), kWindowFrame);
  expectSunken(ringAt(image, 1));
  expectSunken(ringAt(image, 2));
  expectAll(ringAt(image, 3), kPanel);
  QTest::mouseRelease(button, Qt::LeftButton, {}, centre());
}

TEST_F(FlatButtonTest, FocusedAWindowFrameOutlineAndADottedRectangleFourPixelsIn) {
  QImage image = render();
  // The unfocused control. At ring 4 the samples are (30, 4) and (4, 16), both of which carry a
  // dot once the rectangle is drawn, so a rectangle shown too early would be caught here.
  for (int n : {0, kFocusInset}) {
    const Ring ring = ringAt(image, n);
    EXPECT_NE(ring.top, kText);
    EXPECT_NE(ring.left, kText);
  }

  button->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(button->hasFocus());
  image = render();
  expectAll(ringAt(image, 0), kWindowFrame);
  expectRaised(ringAt(image, 1));
  expectAll(ringAt(image, 2), kPanel);

  // Every other pixel of the rectangle, beginning at its top-left corner.
  const int right = image.width() - 1 - kFocusInset;
  // With right at 140 and bottom at 28 the offsets from the top-left corner are 136 and 24, both
  // even, so all four corners carry a dot.
  const int bottom = image.height() - 1 - kFocusInset;
  const auto dotted = [&](int x, int y) { return (x - kFocusInset + y - kFocusInset) % 2 == 0; };
  for (int x = kFocusInset; x <= kClearOfCaption; ++x) {
    // Compares two truth values: a dot must be black and a gap must not be, whatever colour the
    // gap has.
    EXPECT_EQ(image.pixelColor(x, kFocusInset) == kText, dotted(x, kFocusInset)) << "top, x " << x;
    EXPECT_EQ(image.pixelColor(x, bottom) == kText, dotted(x, bottom)) << "bottom, x " << x;
    EXPECT_EQ(image.pixelColor(x, kFocusInset - 1), kPanel);
    // At x 4 the pixel below belongs to the left side of the rectangle, which the next loop
    // checks, so the test for bare face inside starts one column later.
    if (x > kFocusInset) {
      EXPECT_EQ(image.pixelColor(x, kFocusInset + 1), kPanel);
    }
  }
  for (int y = kFocusInset; y <= bottom; ++y) {
    EXPECT_EQ(image.pixelColor(kFocusInset, y) == kText, dotted(kFocusInset, y)) << "left, y " << y;
    EXPECT_EQ(image.pixelColor(right, y) == kText, dotted(right, y)) << "right, y " << y;
  }
}

TEST_F(FlatButtonTest, TakesTheFocusOnThePressAndClicksOnTheRelease) {
  ASSERT_TRUE(edit->hasFocus());
  QTest::mousePress(button, Qt::LeftButton, {}, centre());
  EXPECT_TRUE(button->hasFocus());
  EXPECT_TRUE(button->isDown());
  EXPECT_EQ(clicks, 0);
  QTest::mouseRelease(button, Qt::LeftButton, {}, centre());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(button->hasFocus());
}

TEST_F(FlatButtonTest, AReleaseAwayFromTheButtonDoesNotClick) {
  QTest::mousePress(button, Qt::LeftButton, {}, centre());
  // In the button's own coordinates, so x -20 is twenty pixels left of its edge. The move comes
  // first because the button follows the pointer while it is held down.
  const QPoint away(-20, centre().y());
  QTest::mouseMove(button, away);
  QTest::mouseRelease(button, Qt::LeftButton, {}, away);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->isDown());
}

struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  // Clicks counted between press and release. After the release the count must be 1 in each case,
  // so a key that clicks on the press must not click again.
  int clicksAfterPress;
};

TEST_F(FlatButtonTest, SpaceClicksOnReleaseAndEnterOnPress) {
  const KeyCase cases[] = {
      {Qt::Key_Space, Qt::NoModifier, 0},
      {Qt::Key_Return, Qt::NoModifier, 1},
      {Qt::Key_Enter, Qt::KeypadModifier, 1},
  };
  button->setFocus(Qt::TabFocusReason);
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
    clicks = 0;
    QTest::keyPress(button, c.key, c.modifiers);
    EXPECT_EQ(clicks, c.clicksAfterPress);
    QTest::keyRelease(button, c.key, c.modifiers);
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(FlatButtonTest, EnterClicksOnlyTheFocusedButton) {
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
  // The sum covers both buttons, since a default button could be either of them.
  EXPECT_EQ(clicks + secondClicks, 0) << "no default button";
  second->setFocus(Qt::TabFocusReason);
  QTest::keyClick(second, Qt::Key_Return);
  EXPECT_EQ(secondClicks, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(FlatButtonTest, AnAmpersandInTheCaptionMakesNoAcceleratorKey) {
  // A shortcut presses the button at once and clicks it a moment later.
  int presses = 0;
  // The count goes up on the press, so the checks need not wait for a delayed click.
  QObject::connect(button, &QAbstractButton::pressed, [&] { ++presses; });
  button->setText(QStringLiteral("&Esci"));
  EXPECT_EQ(button->text(), "&Esci");
  QTest::keyClick(edit, Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(presses, 0);
  EXPECT_TRUE(edit->hasFocus());

  // Goes through the property system, which finds the setter by name at run time. That is a second
  // way in for a caption, and it must not create a shortcut either.
  button->setProperty("text", QStringLiteral("&Verifica"));
  QTest::keyClick(edit, Qt::Key_V, Qt::AltModifier);
  EXPECT_EQ(presses, 0) << "set as a property";

  // The same key, given as a shortcut, does reach the button: the checks above can fail.
  button->setShortcut(QKeySequence(Qt::ALT | Qt::Key_V));
  QTest::keyClick(edit, Qt::Key_V, Qt::AltModifier);
  EXPECT_EQ(presses, 1);
}

TEST_F(FlatButtonTest, AssistiveToolsSeeAPushButtonByItsAccessibleName) {
  button->setAccessibleName(QStringLiteral("Esci"));
  // Qt owns the interface and keeps it for the button, so the test does not delete it.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Button);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Esci");
  EXPECT_TRUE(accessible->state().focusable);
}

}  // namespace
}  // namespace quindra::ui
