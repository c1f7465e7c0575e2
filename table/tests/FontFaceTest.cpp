#include "table/font/FontFace.h"

#include <gtest/gtest.h>

#include <string>

#include "table/drawing/Geometry.h"

namespace quindra::table {
namespace {

// The characters the movie takes from each font.
constexpr const char* kTitleCharacters = "quindraclicca per iniziare";
constexpr const char* kDiscCharacters = "0123456789x=";

TEST(FontFaceTest, OpensTheMovieFonts) {
  const FontFace title(QUINDRA_TITLE_FONT);
  EXPECT_EQ(title.familyName(), "Liberation Sans");
  EXPECT_TRUE(title.isBold());
  const FontFace disc(QUINDRA_DISC_FONT);
  EXPECT_EQ(disc.familyName(), "Liberation Sans Narrow");
  EXPECT_TRUE(disc.isBold());
}

TEST(FontFaceTest, PromptHasTheWidthOfBoldArial) {
  // Liberation Sans keeps Arial's advances: at 48 pixels the prompt spans x 89.1 to 489.6.
  const FontFace font(QUINDRA_TITLE_FONT);
  double width = 0;
  for (const char c : std::string("clicca per iniziare")) {
    width += font.glyph(static_cast<unsigned char>(c)).advance;
  }
  EXPECT_NEAR(width / kSwfEmUnits * 48, 489.6 - 89.1, 1.0);
  EXPECT_DOUBLE_EQ(font.glyph(U'i').advance, 569 / 2.0);  // 569 of 2048 font units
}

void expectCleanOutlines(const FontFace& font, const std::string& characters) {
  for (const char c : characters) {
    if (c == ' ') {
      EXPECT_TRUE(font.glyph(U' ').contours.empty());
      continue;
    }
    const GlyphOutline glyph = font.glyph(static_cast<unsigned char>(c));
    ASSERT_FALSE(glyph.contours.empty()) << c;
    EXPECT_GT(glyph.advance, 0) << c;
    PointBounds ink;
    for (const Contour& contour : glyph.contours) {
      ASSERT_FALSE(contour.segments.empty()) << c;
      EXPECT_EQ(contour.segments.back().end, contour.start) << c << ": contour not closed";
      ink.include(boundsOf(contour));
    }
    // Within the em square, on and above the baseline (y grows downwards).
    EXPECT_GT(ink.rect().top, -kSwfEmUnits) << c;
    EXPECT_LT(ink.rect().bottom, kSwfEmUnits / 4) << c;
    // The font draws ink on the right of travel; reading its contours as nested even-odd
    // regions must agree with that everywhere, so the glyph fills the same either way.
    const std::vector<Contour> oriented = orientedFillOnLeft(glyph.contours);
    for (std::size_t i = 0; i < oriented.size(); ++i) {
      EXPECT_EQ(oriented[i], reversed(glyph.contours[i])) << c << " contour " << i;
    }
  }
}

TEST(FontFaceTest, OutlinesAreClosedAndNestCleanly) {
  expectCleanOutlines(FontFace(QUINDRA_TITLE_FONT), kTitleCharacters);
  expectCleanOutlines(FontFace(QUINDRA_DISC_FONT), kDiscCharacters);
}

TEST(FontFaceTest, HolesComeOut) {
  const GlyphOutline eight = FontFace(QUINDRA_DISC_FONT).glyph(U'8');
  EXPECT_EQ(eight.contours.size(), 3u);
}

TEST(FontFaceTest, FailuresNameTheirCause) {
  EXPECT_THROW(FontFace("no-such-font.ttf"), FontError);
  try {
    FontFace(QUINDRA_TITLE_FONT).glyph(U'\uE000');
    FAIL() << "a private-use character has no glyph";
  } catch (const FontError& error) {
    EXPECT_NE(std::string(error.what()).find("U+E000"), std::string::npos) << error.what();
  }
}

TEST(FontFaceTest, RefusesAFileThatIsNoFont) {
  EXPECT_THROW(FontFace(QUINDRA_TABLE_DATA_DIR "/cell.drawing"), FontError);
}

}  // namespace
}  // namespace quindra::table
