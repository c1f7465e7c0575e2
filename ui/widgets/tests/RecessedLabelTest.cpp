// The recessed label: its three passes of text pixel by pixel, its background, where its text
// stands, how it sizes itself, and what assistive tools read from it.
#include "ui/widgets/RecessedLabel.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>

namespace quindra::ui {
namespace {

const QColor kPanel(240, 202, 166);
// Shadow, highlight, text and panel have four different colours, so a pixel's colour tells which
// pass painted it last.
const QColor kShadow(128, 128, 128);
const QColor kHighlight(255, 255, 255);
const QColor kText(0, 0, 0);
const QString kSquare = QString(QChar(0x25A0));  // a solid square clear of the line's edges

// Without antialiasing there are no blended pixels at the edges of a glyph, which is what allows
// pixels to be counted by exact colour. The tests that only measure sizes keep it on.
QFont labelFont(int pixels, bool antialiased = true) {
  QFont font(QStringLiteral("Liberation Mono"));
  font.setPixelSize(pixels);
  font.setBold(true);
  if (!antialiased) font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// The colours are set on the parent, and the label takes them over as its child. The panel also
// owns the label.
struct LabelOnPanel {
  LabelOnPanel() {
    QPalette colours = panel.palette();
    colours.setColor(QPalette::Window, kPanel);
    colours.setColor(QPalette::Dark, kShadow);
    colours.setColor(QPalette::Light, kHighlight);
    colours.setColor(QPalette::WindowText, kText);
    panel.setPalette(colours);
    label = new RecessedLabel(&panel);
  }

  QImage render() const {
    QImage image(label->size(), QImage::Format_RGB32);
    // A pixel left magenta would be missing from the count of panel pixels, so a label that did
    // not fill its background would be noticed.
    image.fill(Qt::magenta);
    label->render(&image);
    return image;
  }

  QWidget panel;
  RecessedLabel* label;
};

// The bounds of the pixels of one colour.
QRect boundsOf(const QImage& image, const QColor& colour) {
  // Starts empty and grows by one-pixel rectangles: pixels at (3, 2) and (5, 4) give a 3 x 3
  // rectangle at (3, 2). If the colour does not occur, the result stays empty.
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == colour) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

int count(const QImage& image, const QColor& colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
  }
  return n;
}

TEST(RecessedLabel, DrawsHighlightBelowRightShadowAboveLeftAndTheTextOverBoth) {
  LabelOnPanel fixture;
  fixture.label->setFont(labelFont(40, false));
  fixture.label->setText(kSquare);
  const QImage image = fixture.render();

  const QRect glyph = boundsOf(image, kText);
  ASSERT_FALSE(glyph.isEmpty());
  // The shadow lies one pixel up and left of the glyph, so there must be room for it, or it would
  // be cut off and the counts below would not hold.
  ASSERT_GE(glyph.left(), 1);
  ASSERT_GE(glyph.top(), 1);
  // The glyph is a full rectangle, so its pixel count equals its area only if neither relief pass
  // has painted over it.
  EXPECT_EQ(count(image, kText), glyph.width() * glyph.height()) << "the text pass is solid, over the relief";
  EXPECT_EQ(boundsOf(image, kHighlight), glyph.translated(1, 1));
  EXPECT_EQ(boundsOf(image, kShadow), glyph.translated(-1, -1));
  // Each relief shows as one row and one column beside the glyph; the rest is the panel.
  const int relief = glyph.width() + glyph.height() - 1;
  // A copy moved by one pixel both ways shows only along two sides. For a 10 x 10 square that is
  // 10 + 10 - 1 = 19 pixels, the shared corner counted once.
  EXPECT_EQ(count(image, kHighlight), relief);
  EXPECT_EQ(count(image, kShadow), relief);
  EXPECT_EQ(count(image, kPanel), image.width() * image.height() - glyph.width() * glyph.height() - 2 * relief)
      << "an opaque background in the panel colour";
  // The two corners that neither copy reaches. They stay bare only when the copies are moved along
  // the diagonal from top left to bottom right.
  EXPECT_EQ(image.pixelColor(glyph.right() + 1, glyph.top()), kPanel);
  EXPECT_EQ(image.pixelColor(glyph.left() - 1, glyph.bottom()), kPanel);
}

struct SizeCase {
  const char* text;
  // The text whose width is expected. An empty label is as wide as one space, so it does not
  // shrink to nothing.
  const char* measuredAs;
};

TEST(RecessedLabel, FitsItsSizeToItsTextKeepingItsTopLeftCorner) {
  LabelOnPanel fixture;
  RecessedLabel& label = *fixture.label;
  label.setGeometry(8, 271, 16, 31);
  label.setFont(labelFont(27));
  const QFontMetrics metrics(label.font());
  // The fixed sizes below hold only for this font at this width. With another font the test stops
  // here, not with a row of misleading failures.
  ASSERT_EQ(metrics.horizontalAdvance(QStringLiteral("X")), 16) << "a stand-in as wide as the design's font";
  // The second empty text follows a long one, to show that the label shrinks again as well as
  // grows.
  const SizeCase cases[] = {
      {"X", "X"}, {"", " "}, {"ESATTO!", "ESATTO!"}, {"SBAGLIATO!", "SBAGLIATO!"}, {"", " "},
  };
  for (const SizeCase& c : cases) {
    label.setText(QString::fromLatin1(c.text));
    const int width = metrics.horizontalAdvance(QString::fromLatin1(c.measuredAs));
    EXPECT_EQ(label.geometry(), QRect(8, 271, width, 31)) << '"' << c.text << '"';
  }
  label.setText(QStringLiteral("X"));
  label.setFont(labelFont(19));
  EXPECT_EQ(label.geometry(), QRect(8, 271, 11, 22)) << "refitted to the new font";

  // With fitting off, neither a new text nor a new font may touch the size. Switching it on again
  // refits at once, without waiting for another change.
  label.setAutoSize(false);
  label.resize(200, 40);
  label.setText(QStringLiteral("SBAGLIATO!"));
  label.setFont(labelFont(27));
  EXPECT_EQ(label.geometry(), QRect(8, 271, 200, 40));
  label.setAutoSize(true);
  EXPECT_EQ(label.geometry(), QRect(8, 271, metrics.horizontalAdvance(QStringLiteral("SBAGLIATO!")), 31));
}

struct AlignmentCase {
  Qt::Alignment alignment;
  int centre;  // of the glyph's advance
};

TEST(RecessedLabel, StandsAtTheTopAlignedAcrossItsWidth) {
  LabelOnPanel fitted;
  fitted.label->setFont(labelFont(40, false));
  fitted.label->setText(kSquare);
  // The reference: in a fitted label the width is the glyph's advance, so this shows where the
  // square sits within its own cell.
  const QRect fittedGlyph = boundsOf(fitted.render(), kText);
  const int advance = fitted.label->width();

  constexpr int kWidth = 200;
  const AlignmentCase cases[] = {
      {Qt::AlignLeft, advance / 2},
      {Qt::AlignHCenter, kWidth / 2},
      {Qt::AlignRight, kWidth - advance / 2},
  };
  for (const AlignmentCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    LabelOnPanel fixture;
    RecessedLabel& label = *fixture.label;
    // Fitting must be off before the resize, or the font and text set afterwards would shrink the
    // label and leave no room to align in.
    label.setAutoSize(false);
    label.resize(kWidth, 100);
    label.setFont(labelFont(40, false));
    label.setAlignment(c.alignment | Qt::AlignTop);
    label.setText(kSquare);
    const QRect glyph = boundsOf(fixture.render(), kText);
    EXPECT_EQ(glyph.top(), fittedGlyph.top());
    // Compares shifts from the fitted glyph, so the blank margin inside the cell cancels out. With
    // an advance of 24 they would be 0, 88 and 176. The tolerance of 1 absorbs the halving of
    // whole pixels.
    EXPECT_NEAR(glyph.center().x() - fittedGlyph.center().x(), c.centre - advance / 2, 1);
  }
}

TEST(RecessedLabel, AssistiveToolsReadTheTextAsItsDescription) {
  LabelOnPanel fixture;
  RecessedLabel& label = *fixture.label;
  // Fetched once, before any text is set, and used to the end: what it reports must follow the
  // label's present state.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::StaticText);
  EXPECT_FALSE(accessible->state().focusable);

  label.setText(QStringLiteral("X"));
  EXPECT_EQ(accessible->text(QAccessible::Name), "X") << "without a name, the text names it";
  label.setAccessibleName(QStringLiteral("Esito"));
  label.setText(QStringLiteral("ESATTO!"));
  // Once a name is set it takes the place of the text, which moves to the description, so a
  // changing result can still be read out.
  EXPECT_EQ(accessible->text(QAccessible::Name), "Esito");
  EXPECT_EQ(accessible->text(QAccessible::Description), "ESATTO!");
  label.setText(QStringLiteral("SBAGLIATO!"));
  EXPECT_EQ(accessible->text(QAccessible::Description), "SBAGLIATO!");
}

}  // namespace
}  // namespace quindra::ui
