/*
 * Asks the host for device fonts by the names movies use and checks what Qt resolves them to, so
 * the outcome depends on the fonts installed. expectedFamily absorbs that dependence for real font
 * names, while the generic names and the unknown one are pinned to Liberation families. In the
 * last test deviceFont is itself the reference: measuredText must agree with metrics taken
 * directly from its font.
 */
#include "player/host/DeviceFonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include "player/host/tests/HostTestSupport.h"

namespace quindra::host {
namespace {

constexpr int kPixelSize = 38;

// Where the system has the font the movie names, it is that font; else the stand-in.
QString expectedFamily(const QString& named, const QString& standIn) {
  return QFontDatabase::families().contains(named) ? named : standIn;
}

TEST(DeviceFontsTest, MovieFontNamesFindTheirSystemStandIns) {
  struct Case {
    const char* name;
    QString family;
  };
  // The "arial" row still looks up "Arial": the list search in expectedFamily is case-sensitive,
  // and the result is compared with the family name as Qt spells it.
  const Case cases[] = {
      {"Arial", expectedFamily("Arial", "Liberation Sans")},
      {"arial", expectedFamily("Arial", "Liberation Sans")},
      {"_sans", "Liberation Sans"},
      {"_serif", "Liberation Serif"},
      {"_typewriter", "Liberation Mono"},
      {"Courier New", expectedFamily("Courier New", "Liberation Mono")},
      {"No Such Font Anywhere", "Liberation Sans"},
  };
  for (const Case& c : cases) {
    // QFontInfo describes the font Qt actually found; the QFont itself would only echo the
    // requested family.
    const QFontInfo info(deviceFont(c.name, false, false, kPixelSize));
    EXPECT_EQ(info.family(), c.family) << c.name;
    EXPECT_EQ(info.pixelSize(), kPixelSize) << c.name;
  }
}

TEST(DeviceFontsTest, ArialBlackIsAHeavySans) {
  const QFontInfo info(deviceFont("Arial Black", false, false, kPixelSize));
  EXPECT_EQ(info.family(), expectedFamily("Arial Black", "Liberation Sans"));
  EXPECT_GE(info.weight(), QFont::Bold);
}

TEST(DeviceFontsTest, BoldAndItalicFlagsAreKept) {
  const QFontInfo info(deviceFont("Arial", true, true, kPixelSize));
  EXPECT_GE(info.weight(), QFont::Bold);
  EXPECT_TRUE(info.italic());
}

// Texts kept from an earlier measure are each in their own font: no two that differ in any
// part share a measure, however often they are asked for.
TEST(DeviceFontsTest, EachTextIsMeasuredInItsOwnFont) {
  struct Case {
    const char* name;
    bool bold;
    bool italic;
    int pixelSize;
    QString text;
  };
  // The later rows each differ from the first in one part: bold, italic, size, name or text.
  const Case cases[] = {
      {"Arial", false, false, kPixelSize, "mmmm"},  {"Arial", true, false, kPixelSize, "mmmm"},
      {"Arial", false, true, kPixelSize, "mmmm"},   {"Arial", false, false, 2 * kPixelSize, "mmmm"},
      {"_typewriter", false, false, kPixelSize, "mmmm"}, {"Arial", false, false, kPixelSize, "iiii"},
  };
  // By the second round all six cases have been measured, so an answer kept under too narrow a key
  // would show up as another case's values.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      const QFont font = deviceFont(c.name, c.bold, c.italic, c.pixelSize);
      const QFontMetricsF metrics(font);
      const MeasuredText measured = measuredText(c.name, c.bold, c.italic, c.pixelSize, c.text);
      const std::string what = std::string(c.name) + (c.bold ? " bold" : "") + (c.italic ? " italic" : "") + " " +
                               std::to_string(c.pixelSize) + " " + c.text.toStdString();
      EXPECT_EQ(measured.font, font) << what;
      EXPECT_EQ(measured.advance, metrics.horizontalAdvance(c.text)) << what;
      EXPECT_EQ(measured.ascent, metrics.ascent()) << what;
    }
  }
}

}  // namespace
}  // namespace quindra::host
