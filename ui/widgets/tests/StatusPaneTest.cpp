// The status pane, pixel by pixel: its margin, frame and fill, where its picture stands and how
// it is cut, the colour that the fill replaces, the caption's place; and what assistive tools
// read from it.
#include "ui/widgets/StatusPane.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <memory>

namespace quindra::ui {
namespace {

// These five colours all differ, so one sampled pixel tells which part of the pane was painted
// there. Comparisons are exact: kHighlight is only one step of green away from kBackground.
const QColor kPanel(240, 202, 166);
const QColor kFill(192, 220, 192);
const QColor kShadow(128, 128, 128);
const QColor kHighlight(255, 255, 255);
const QColor kText(0, 0, 0);

// The test picture: the design pictures' near-white background, whose bottom-left pixel has
// exactly this colour, with a few pixels that must survive or not.
const QColor kBackground(255, 254, 255);
// One step of blue away from kBackground, so a replacement with any tolerance would swallow it.
const QColor kNearBackground(255, 254, 254);
const QColor kOther(10, 20, 30);
const QColor kTopLeftMark(255, 0, 0);
constexpr int kPictureWidth = 80;
constexpr QPoint kNearBackgroundAt(20, 20);
constexpr QPoint kOtherAt(40, 10);
// No mark is put here, so this pixel keeps kBackground and shows whether that colour was replaced.
constexpr QPoint kBackgroundAt(10, 40);
// The last picture row that a pane 60 px high shows: its bottom-left pixel has kOther.
constexpr int kLastRowShownAt60 = 55;

constexpr int kPaneWidth = 257;
constexpr int kDesignHeight = 81;
constexpr int kGlyphOffset = 4;
// One pixel of margin, one of frame and kGlyphOffset: 1 + 1 + 4 = 6.
constexpr int kPictureLeft = 6;
// Three pixels past the picture's right edge: 6 + 80 + 3 = 89. A picture 40 wide moves the caption
// to 49.
constexpr int kCaptionLeft = 89;
constexpr int kFontPixels = 19;

// Every row of the picture carries its number in its last column, so that the rendered pane
// shows which row stands where.
QColor rowCode(int row) { return QColor(row, 0, 200); }

QImage testPicture(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(kBackground);
  // The row number becomes the red component, so a picture may have at most 256 rows. No mark
  // falls in this last column at the widths used here, 80 and 40, so the codes stay intact.
  for (int row = 0; row < height; ++row) picture.setPixelColor(width - 1, row, rowCode(row));
  // Marks outside the picture are skipped, which lets small pictures share this function: at 40 by
  // 30, kOtherAt (column 40) and the mark in row 55 both fall outside.
  const auto mark = [&](QPoint at, const QColor& colour) {
    if (picture.rect().contains(at)) picture.setPixelColor(at, colour);
  };
  mark({0, 0}, kTopLeftMark);
  mark(kNearBackgroundAt, kNearBackground);
  mark(kOtherAt, kOther);
  mark({0, kLastRowShownAt60}, kOther);
  return picture;
}

QFont captionFont() {
  QFont font(QStringLiteral("Liberation Mono"));
  font.setPixelSize(kFontPixels);
  font.setBold(true);
  // Without antialiasing the glyph has no blended edge pixels, so its extent is sharp and its
  // corner can be compared with kText exactly.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// A pane of the design on a panel of the design's colours.
struct PaneOnPanel {
  explicit PaneOnPanel(int height, const QImage& picture = testPicture(kPictureWidth, 76)) {
    QPalette colours = panel.palette();
    colours.setColor(QPalette::Window, kPanel);
    colours.setColor(QPalette::Dark, kShadow);
    colours.setColor(QPalette::Light, kHighlight);
    colours.setColor(QPalette::WindowText, kText);
    panel.setPalette(colours);
    // The panel is the parent, so it deletes the pane and passes its palette down to it. The raw
    // pointer is valid as long as this struct lives.
    pane = new StatusPane(&panel);
    pane->setGeometry(0, 0, kPaneWidth, height);
    pane->setFillColor(kFill);
    pane->setGlyphOffset(kGlyphOffset);
    pane->setGlyph(QPixmap::fromImage(picture));
    pane->setFont(captionFont());
  }

  QImage render(qreal ratio = 1) const {
    // The image grows with the ratio while the painter keeps logical coordinates. Samples are in
    // device pixels: at ratio 2, logical (6, 2) covers device columns 12 and 13, rows 4 and 5.
    QImage image(pane->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Magenta is expected by no test, so a pixel that the pane leaves unpainted fails its
    // comparison.
    image.fill(Qt::magenta);
    pane->render(&image);
    return image;
  }

  QWidget panel;
  StatusPane* pane;
};

TEST(StatusPane, MarginFrameAndFillLieAtTheirRowsAndColumns) {
  PaneOnPanel design(kDesignHeight);
  const QImage image = design.render();
  const int right = kPaneWidth - 1;
  const int bottom = kDesignHeight - 1;
  struct Expected {
    QPoint at;
    QColor colour;
  };
  // From the outside in: one pixel of panel, one of frame, then fill from 2 to size - 3. Shadow
  // runs along the top and left, highlight along the bottom and right, and highlight also takes
  // the two corners where they meet.
  const Expected expected[] = {
      {{128, 0}, kPanel},           {{0, 40}, kPanel},          {{right, 40}, kPanel},
      {{128, bottom}, kPanel},      {{0, 0}, kPanel},           {{right, bottom}, kPanel},
      {{128, 1}, kShadow},          {{1, 40}, kShadow},         {{1, 1}, kShadow},
      {{128, bottom - 1}, kHighlight}, {{right - 1, 40}, kHighlight},
      {{right - 1, 1}, kHighlight}, {{1, bottom - 1}, kHighlight},
      {{128, 2}, kFill},            {{2, 40}, kFill},           {{kPictureLeft - 1, 40}, kFill},
      {{right - 2, 40}, kFill},     {{128, bottom - 2}, kFill},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(image.pixelColor(e.at), e.colour) << e.at.x() << "," << e.at.y();
  }
}

struct PictureCase {
  int paneHeight;
  int pictureHeight;
  int top;
  int rowsShown;
};

TEST(StatusPane, PictureStandsAtItsPlaceUnscaledAndCutAtTheBottom) {
  // The interior is the pane height less 4. The top is 2 plus half the spare rows, rounded down:
  // for 83 and 76, 79 - 76 = 3 gives 1, so 3. With no room to spare the top stays at 2 and the
  // rows are cut: 60 shows 56, and 5 shows one.
  const PictureCase cases[] = {
      {81, 76, 2, 76}, {81, 74, 3, 74}, {82, 76, 3, 76}, {83, 76, 3, 76}, {84, 76, 4, 76},
      {60, 76, 2, 56}, {61, 76, 2, 57}, {5, 76, 2, 1},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pane " << c.paneHeight << ", picture " << c.pictureHeight);
    PaneOnPanel pane(c.paneHeight, testPicture(kPictureWidth, c.pictureHeight));
    const QImage image = pane.render();
    const int lastColumn = kPictureLeft + kPictureWidth - 1;
    // Shown as a single row, the top-left pixel is the bottom-left one and shows the fill.
    EXPECT_EQ(image.pixelColor(kPictureLeft, c.top), c.rowsShown > 1 ? kTopLeftMark : kFill);
    EXPECT_EQ(image.pixelColor(kPictureLeft - 1, c.top), kFill);
    EXPECT_EQ(image.pixelColor(lastColumn + 1, c.top), kFill);
    for (int row = 0; row < c.rowsShown; ++row) {
      ASSERT_EQ(image.pixelColor(lastColumn, c.top + row), rowCode(row)) << "picture row " << row;
    }
    // The last interior row. In a pane of 81 the picture ends at row 77 and fill remains at 78; in
    // a pane of 60 it ends at 57, so row 58 is already the frame.
    const int interiorBottom = c.paneHeight - 3;
    if (c.top + c.rowsShown <= interiorBottom) {
      EXPECT_EQ(image.pixelColor(lastColumn, c.top + c.rowsShown), kFill);
    } else {
      EXPECT_EQ(image.pixelColor(lastColumn, c.top + c.rowsShown), kHighlight) << "cut at the frame";
    }
    // The row above must not repeat or begin the picture, which would mean it stands one pixel too
    // high.
    EXPECT_NE(image.pixelColor(lastColumn, c.top - 1), rowCode(0));
  }
}

QColor shownAt(const QImage& image, QPoint inPicture, int top) {
  return image.pixelColor(kPictureLeft + inPicture.x(), top + inPicture.y());
}

TEST(StatusPane, TheBottomLeftDrawnColourShowsTheFillWhereverItIs) {
  PaneOnPanel design(kDesignHeight);
  QImage image = design.render();
  EXPECT_EQ(shownAt(image, kBackgroundAt, 2), kFill);
  EXPECT_EQ(shownAt(image, {0, 75}, 2), kFill);
  EXPECT_EQ(shownAt(image, kNearBackgroundAt, 2), kNearBackground) << "only the exact colour";
  EXPECT_EQ(shownAt(image, kOtherAt, 2), kOther);

  const QColor otherFill(200, 100, 50);
  // Pixels already replaced must follow a later change of fill, not keep the colour they were
  // first given.
  design.pane->setFillColor(otherFill);
  image = design.render();
  EXPECT_EQ(shownAt(image, kBackgroundAt, 2), otherFill);
  EXPECT_EQ(image.pixelColor(128, 40), otherFill);

  // Cut to 56 rows, the bottom-left drawn pixel is kOther.
  design.pane->resize(kPaneWidth, 60);
  image = design.render();
  // The replaced colour depends on what is drawn, not on the whole picture: kOther now gives way
  // everywhere, and kBackground survives.
  EXPECT_EQ(shownAt(image, kOtherAt, 2), otherFill);
  EXPECT_EQ(shownAt(image, {0, kLastRowShownAt60}, 2), otherFill);
  EXPECT_EQ(shownAt(image, kBackgroundAt, 2), kBackground);

  design.pane->resize(kPaneWidth, kDesignHeight);
  QImage darkCorner = testPicture(kPictureWidth, 76);
  // At full height the bottom-left pixel is row 75, so changing it alone makes kOther the replaced
  // colour without any cut.
  darkCorner.setPixelColor(0, 75, kOther);
  design.pane->setGlyph(QPixmap::fromImage(darkCorner));
  image = design.render();
  EXPECT_EQ(shownAt(image, kOtherAt, 2), otherFill);
  EXPECT_EQ(shownAt(image, kBackgroundAt, 2), kBackground);
}

// Rows and columns of the pixels that differ from the background in a region.
struct Ink {
  // All three stay -1 when the region holds no differing pixel.
  int left = -1;
  int top = -1;
  int bottom = -1;
};

Ink inkIn(const QImage& image, const QRect& region, const QColor& background) {
  Ink ink;
  // Columns are scanned first and the search ends at the first one with ink. The second pass goes
  // by rows and must visit them all, since the bottom is the last row with ink.
  for (int x = region.left(); x <= region.right() && ink.left < 0; ++x) {
    for (int y = region.top(); y <= region.bottom(); ++y) {
      if (image.pixelColor(x, y) != background) {
        ink.left = x;
        break;
      }
    }
  }
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (int x = region.left(); x <= region.right(); ++x) {
      if (image.pixelColor(x, y) != background) {
        if (ink.top < 0) ink.top = y;
        ink.bottom = y;
        break;
      }
    }
  }
  return ink;
}

const QString kBlock = QString(QChar(0x2588));

// The full block in the caption's font, drawn with its line's top at 0 and its origin at 0.
Ink blockInkAtOrigin() {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(captionFont());
  painter.setPen(Qt::black);
  // Measuring the glyph by itself gives its offsets from the line's top and origin, so the caption
  // test needs no fixed numbers for the font's own shape.
  painter.drawText(QRect(0, 0, 40, 40), Qt::AlignLeft | Qt::AlignTop, kBlock);
  painter.end();
  return inkIn(image, image.rect(), Qt::white);
}

struct CaptionCase {
  int paneHeight;
  int pictureWidth;
  int left;
  int lineTop;  // the top of the caption's 22-pixel line
};

TEST(StatusPane, CaptionStartsPastThePictureAndIsCentredByItsLineHeight) {
  const Ink origin = blockInkAtOrigin();
  ASSERT_GE(origin.left, 0);
  // The line top is 2 + (height - 4 - 22) / 2, rounded down: 81 gives 2 + 27 = 29, and so does 80,
  // while 82 gives 30.
  const CaptionCase cases[] = {
      {81, kPictureWidth, kCaptionLeft, 29}, {80, kPictureWidth, kCaptionLeft, 29},
      {82, kPictureWidth, kCaptionLeft, 30}, {40, kPictureWidth, kCaptionLeft, 9},
      {81, 40, 49, 29},
  };
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pane " << c.paneHeight << ", picture width " << c.pictureWidth);
    PaneOnPanel pane(c.paneHeight, testPicture(c.pictureWidth, 30));
    pane.pane->setCaption(kBlock);
    const QImage image = pane.render();
    // It begins right at the picture's edge, so it includes the three-pixel gap and ink that
    // starts too early is noticed. Picture and frame stay outside, as they would count as ink.
    const QRect captionArea(2 + kGlyphOffset + c.pictureWidth, 2, 60, c.paneHeight - 4);
    const Ink ink = inkIn(image, captionArea, kFill);
    EXPECT_EQ(ink.left, c.left + origin.left);
    EXPECT_EQ(ink.top, c.lineTop + origin.top);
    EXPECT_EQ(ink.bottom, c.lineTop + origin.bottom);
    EXPECT_EQ(image.pixelColor(ink.left, ink.top), kText);
  }
}

TEST(StatusPane, PaintsSharpAtTwiceTheDevicePixels) {
  PaneOnPanel design(kDesignHeight);
  const QImage image = design.render(2);
  // Column 256 is logical column 128. Each logical row takes two device rows: margin 0 and 1,
  // shadow 2 and 3, fill from 4.
  EXPECT_EQ(image.pixelColor(256, 1), kPanel);
  EXPECT_EQ(image.pixelColor(256, 2), kShadow);
  EXPECT_EQ(image.pixelColor(256, 3), kShadow);
  EXPECT_EQ(image.pixelColor(256, 4), kFill);
  for (QPoint device : {QPoint(12, 4), QPoint(13, 4), QPoint(12, 5), QPoint(13, 5)}) {
    EXPECT_EQ(image.pixelColor(device), kTopLeftMark) << device.x() << "," << device.y();
  }
  EXPECT_EQ(image.pixelColor(14, 6), kFill) << "the picture's background, replaced";
}

TEST(StatusPane, AssistiveToolsReadTheCountAsItsDescription) {
  PaneOnPanel design(kDesignHeight);
  StatusPane& pane = *design.pane;
  // Qt keeps and deletes this interface, so the test must not. It is fetched once and has to
  // report each later caption and name.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&pane);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::StaticText);
  EXPECT_FALSE(accessible->state().focusable);

  pane.setCaption(QStringLiteral("3"));
  EXPECT_EQ(accessible->text(QAccessible::Name), "3") << "without a name, the caption names it";
  pane.setAccessibleName(QStringLiteral("Risposte esatte"));
  pane.setCaption(QStringLiteral("12"));
  EXPECT_EQ(accessible->text(QAccessible::Name), "Risposte esatte");
  EXPECT_EQ(accessible->text(QAccessible::Description), "12");
  // A count of zero is still a value to be read out, not an empty description.
  pane.setCaption(QStringLiteral("0"));
  EXPECT_EQ(accessible->text(QAccessible::Description), "0");
}

}  // namespace
}  // namespace quindra::ui
