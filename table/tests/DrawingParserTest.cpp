#include "table/drawing/DrawingParser.h"

#include <gtest/gtest.h>

#include "table/source/SourceError.h"

namespace quindra::table {
namespace {

constexpr const char* kTwoLayers = R"(# a comment line
layer back
region square #102030 pink=#A0B0C0   # trailing comment
  move 0 0
  line 10 0
  quad 10 10  0 10
  close
region disc #FFFFFF
  ellipse 50 50 5 4

layer front
region box #00FF00
  rect 1 1 2 2
)";

TEST(DrawingParserTest, ReadsLayersRegionsAndPieces) {
  const Drawing drawing = parseDrawing(kTwoLayers, "test.drawing");
  ASSERT_EQ(drawing.layers.size(), 2u);
  EXPECT_EQ(drawing.layers[0].name, "back");
  ASSERT_EQ(drawing.layers[0].regions.size(), 2u);

  const Region& square = drawing.layers[0].regions[0];
  EXPECT_EQ(square.name, "square");
  EXPECT_EQ(square.colour, (swf::Rgb{0x10, 0x20, 0x30}));
  EXPECT_EQ(square.variantColours.at("pink"), (swf::Rgb{0xA0, 0xB0, 0xC0}));
  EXPECT_EQ(square.line, 3);
  ASSERT_EQ(square.contours.size(), 1u);
  const Contour& contour = square.contours[0];
  ASSERT_EQ(contour.segments.size(), 3u);  // close added the way back
  EXPECT_EQ(contour.segments[1].kind, Segment::Kind::Quad);
  EXPECT_EQ(contour.segments[1].control, (Point{10, 10}));
  EXPECT_EQ(contour.segments[2].end, contour.start);

  EXPECT_EQ(drawing.layers[0].regions[1].contours[0].segments.size(), 16u);  // the ellipse
  EXPECT_EQ(drawing.layers[1].regions[0].contours[0].segments.size(), 4u);  // the rectangle
}

TEST(DrawingParserTest, CloseAtTheStartAddsNoPiece) {
  const Drawing drawing = parseDrawing(
      "layer a\nregion r #000000\nmove 0 0\nline 4 0\nline 0 3\nline 0 0\nclose\n", "t");
  EXPECT_EQ(drawing.layers[0].regions[0].contours[0].segments.size(), 3u);
}

struct BrokenDrawing {
  const char* text;
  int line;
  const char* message;  // a part of the message
};

void PrintTo(const BrokenDrawing& broken, std::ostream* out) { *out << testing::PrintToString(broken.text); }

class DrawingParserErrorTest : public testing::TestWithParam<BrokenDrawing> {};

TEST_P(DrawingParserErrorTest, NamesTheLine) {
  const BrokenDrawing& broken = GetParam();
  try {
    parseDrawing(broken.text, "broken.drawing");
    FAIL() << "parsed: " << broken.text;
  } catch (const SourceError& error) {
    EXPECT_EQ(error.line(), broken.line) << error.what();
    EXPECT_NE(error.message().find(broken.message), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("broken.drawing:"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DrawingParserErrorTest,
    testing::Values(
        BrokenDrawing{"", 0, "no layers"},
        BrokenDrawing{"layer a\n", 1, "no regions"},
        BrokenDrawing{"layer a\nlayer b\nregion r #000000\nrect 0 0 1 1\n", 1, "no regions"},
        BrokenDrawing{"region r #000000\n", 1, "before the first 'layer'"},
        BrokenDrawing{"layer a\nregion r\n", 2, "a name and a colour"},
        BrokenDrawing{"layer a\nregion r #12345\n", 2, "#RRGGBB"},
        BrokenDrawing{"layer a\nregion r #0000GG\n", 2, "#RRGGBB"},
        BrokenDrawing{"layer a\nregion r #000000 pink\n", 2, "VARIANT=#RRGGBB"},
        BrokenDrawing{"layer a\nregion r #000000 p=#111111 p=#222222\n", 2, "given twice"},
        BrokenDrawing{"layer a\nregion r #000000\nrect 0 0 1 1\nregion r #000000\n", 4,
                      "second region named 'r'"},
        BrokenDrawing{"layer a\nregion r #000000\nlayer b\n", 2, "has no contours"},
        BrokenDrawing{"layer a\nmove 0 0\n", 2, "outside a region"},
        BrokenDrawing{"layer a\nregion r #000000\n\nline 1 1\n", 4, "before 'move'"},
        BrokenDrawing{"layer a\nregion r #000000\nmove 0 0\nline 1 0\nline 0 1\n", 3,
                      "not closed at the end"},
        BrokenDrawing{"layer a\nregion r #000000\nmove 0 0\nline 1 0\nline 0 1\nmove 5 5\n", 3,
                      "not closed before line 6"},
        BrokenDrawing{"layer a\nregion r #000000\nmove 0 0\nline 1 0\nrect 0 0 1 1\n", 3,
                      "not closed before line 5"},
        BrokenDrawing{"layer a\nregion r #000000\nmove 0 0\nline 1 1\nclose\n", 3,
                      "encloses no area"},
        BrokenDrawing{"layer a\nregion r #000000\nrect 0 0 0 5\n", 3, "encloses no area"},
        BrokenDrawing{"layer a\nregion r #000000\nmove 0 0 0\n", 3, "takes 2 values, found 3"},
        BrokenDrawing{"layer a\nregion r #000000\nmove 0\n", 3, "takes 2 values, found 1"},
        BrokenDrawing{"layer a\nregion r #000000\nmove 0 1.5.2\n", 3, "'1.5.2' is not a number"},
        BrokenDrawing{"layer a\nregion r #000000\nmove 0 nan\n", 3, "'nan' is not a number"},
        BrokenDrawing{"layer a\nregion r #000000\nmove 0 1e9\n", 3, "beyond the limit"},
        BrokenDrawing{"layer a\nregion r #000000\nellipse 0 0 5 -1\n", 3, "positive radii"},
        BrokenDrawing{"layer a\nregion r #000000\nclose 1\n", 3, "takes 0 values"},
        BrokenDrawing{"layer a\nregion r #000000\ncurve 1 2 3 4\n", 3, "unknown command 'curve'"}));

TEST(DrawingParserTest, VariantRecolours) {
  const Drawing drawing = parseDrawing(kTwoLayers, "test.drawing");
  try {
    inVariant(drawing, "pink", "test.drawing");
    FAIL() << "the disc has no pink colour";
  } catch (const SourceError& error) {
    EXPECT_EQ(error.line(), 8);
    EXPECT_NE(error.message().find("'disc'"), std::string::npos);
  }
  Drawing squareOnly = drawing;
  squareOnly.layers.resize(1);
  squareOnly.layers[0].regions.resize(1);
  EXPECT_EQ(inVariant(squareOnly, "pink", "t").layers[0].regions[0].colour,
            (swf::Rgb{0xA0, 0xB0, 0xC0}));
}

TEST(DrawingParserTest, MissingFileIsAnError) {
  EXPECT_THROW(loadDrawing("no-such-file.drawing"), SourceError);
}

}  // namespace
}  // namespace quindra::table
