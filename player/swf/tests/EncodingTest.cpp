// Exact encodings: a table of tags whose bytes were laid out by hand from the format's field
// tables, read to their fields and written back to those bytes, and the writer's choice of
// minimal widths.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "player/swf/Reader.h"
#include "player/swf/Writer.h"
#include "player/swf/tests/CraftedFile.h"

namespace quindra::swf {
namespace {

using testing::Bytes;
using testing::tag;
using testing::writtenBody;

// Bit fields as the format's tables list them, most significant bit first, a space between
// fields; zeros pad the last byte, as before any byte-aligned field.
Bytes bits(std::string_view fields) {
  Bytes out;
  int used = 0;
  for (const char digit : fields) {
    if (digit == ' ') continue;
    // A new zero byte is added only when the next digit opens one, so 8 digits give one byte, 9
    // give two and an empty string gives none. Each call starts on a fresh byte, which is why a
    // table row makes one call for each run of bit fields. "0001 0001" gives the single byte 0x11.
    if (used % 8 == 0) out.push_back(0);
    if (digit == '1') out.back() |= static_cast<std::uint8_t>(0x80 >> (used % 8));
    ++used;
  }
  return out;
}

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) testing::append(out, part);
  return out;
}

// One row serves both directions: reading record must give tag, and writing tag must give record.
// The bytes therefore have to be the ones the writer picks; a valid but wider encoding could be
// read and would still fail when written.
struct TagBytes {
  const char* what;
  Tag tag;
  Bytes record;  // header and body
};

// Each tag kind's fields laid out by hand from the format's tables; codes are the format's.
std::vector<TagBytes> tagBytes() {
  // Parentheses matter here: they make 61 copies of 0x06, where braces would make the two bytes 61
  // and 6. With the 0x00 pushed next, the body has 62 bytes.
  const Bytes play62(61, 0x06);
  Bytes actions62 = play62;
  actions62.push_back(0x00);
  Bytes actions63 = actions62;
  // One more 0x06 in front makes 63 bytes, which is 0x3F, the length value that announces a 32-bit
  // length. The two DoAction rows thus sit on either side of that limit: code 12 gives (12 << 6) |
  // 62 = 0x033E for the short form and 0x033F for the long one, stored low byte first.
  actions63.insert(actions63.begin(), 0x06);

  // Only the fields that are set count as changes. In the rows below, a 0 for "not an edge" is
  // followed by the flags for new styles, line, fill 1, fill 0 and move, so this record begins 0 0
  // 0 1 0 0.
  StyleChange fill1;
  fill1.fillStyle1 = 1;
  StyleChange moveFillAndLine;
  moveFillAndLine.moveTo = MoveTo{20, 20};
  moveFillAndLine.fillStyle1 = 1;
  moveFillAndLine.lineStyle = 1;
  StyleChange newStyles;
  newStyles.newStyles = NewStyles{{FillStyle{.color = {0x00, 0xFF, 0x00}}}, {LineStyle{40, {}}}};
  StyleChange fill0AndLine;
  fill0AndLine.fillStyle0 = 1;
  fill0AndLine.lineStyle = 1;

  const FillStyle gradient{.type = FillStyle::Type::LinearGradient,
                           .gradient = {{0x00, {0xFF, 0xFF, 0xFF}}, {0xFF, {0x00, 0x00, 0x00}}}};
  const FillStyle bitmap{.type = FillStyle::Type::ClippedBitmap, .bitmapId = 9};

  // Offsets in these rows are worked out by hand and must be redone when a row changes. In the
  // first DefineFont2 row the glyph's offset is 4, past two 16-bit offsets; its shape has 35 bits,
  // so 5 bytes, which puts the code table at 4 + 5 = 9. Signed fields need room for the sign: -20
  // is 101100 in 6 bits. Edges store their width less 2, so 0110 stands for the 8 bits of 100.
  return {
      {"ShowFrame", ShowFrame{}, {0x40, 0x00}},
      {"SetBackgroundColor", SetBackgroundColor{{0x00, 0x66, 0xFF}}, {0x43, 0x02, 0x00, 0x66, 0xFF}},
      {"DoAction of 62 bytes, the longest with a short header", DoAction{actions62},
       join({{0x3E, 0x03}, actions62})},
      {"DoAction of 63 bytes, with the long header", DoAction{actions63},
       join({{0x3F, 0x03, 0x3F, 0x00, 0x00, 0x00}, actions63})},
      {"FrameLabel", FrameLabel{"go", false}, {0xC3, 0x0A, 'g', 'o', 0x00}},
      {"FrameLabel, a named anchor", FrameLabel{"go", true}, {0xC4, 0x0A, 'g', 'o', 0x00, 0x01}},
      {"RemoveObject2", RemoveObject2{0x0102}, {0x02, 0x07, 0x02, 0x01}},
      {"DoInitAction: the sprite's id, then its actions", DoInitAction{0x0203, {0x07, 0x00}},
       {0xC4, 0x0E, 0x03, 0x02, 0x07, 0x00}},
      {"ExportAssets: a count, then each id with its name",
       ExportAssets{{{0x0102, "ab"}, {3, ""}}},
       {0x0A, 0x0E, 0x02, 0x00, 0x02, 0x01, 'a', 'b', 0x00, 0x03, 0x00, 0x00}},
      {"an unknown tag, kept byte for byte", UnknownTag{777, {1, 2, 3}}, {0x43, 0xC2, 1, 2, 3}},
      {"PlaceObject2 with every field",
       PlaceObject2{.depth = 1,
                    .characterId = 3,
                    .matrix = Matrix{.translateX = 20, .translateY = -20},
                    .colorTransform = ColorTransform{.hasAdd = true, .redAdd = 10, .blueAdd = -10},
                    .ratio = 0x0102,
                    .name = "a",
                    .clipDepth = 5,
                    .clipActions = Bytes{0xAA, 0xBB}},
       tag(26, join({{0xFE, 0x01, 0x00, 0x03, 0x00},
                     bits("0 0 00110 010100 101100"),  // no scale, no rotation, translation
                     bits("1 0 0101 01010 00000 10110 00000"),  // add terms only
                     {0x02, 0x01, 'a', 0x00, 0x05, 0x00, 0xAA, 0xBB}}))},
      {"PlaceObject2 moving a placed character: scale, rotation, multiply terms",
       PlaceObject2{.depth = 2,
                    .move = true,
                    .matrix = Matrix{.hasScale = true, .scaleX = 0x4000, .scaleY = -0x4000, .hasRotate = true,
                                     .rotateSkew0 = 3, .rotateSkew1 = -4},
                    .colorTransform = ColorTransform{.hasMultiply = true, .redMultiply = 256, .greenMultiply = 128,
                                                     .blueMultiply = 0, .alphaMultiply = -256}},
       tag(26, join({{0x0D, 0x02, 0x00},
                     bits("1 10000 0100000000000000 1100000000000000 1 00011 011 100 00000"),
                     bits("0 1 1010 0100000000 0010000000 0000000000 1100000000")}))},
      {"DefineShape: a solid fill and a line, a move, the three straight forms and a curve",
       DefineShape{.kind = DefineShape::Kind::Shape1,
                   .shapeId = 1,
                   .bounds = {0, 200, 0, 200},
                   .fillStyles = {FillStyle{.color = {0xFF, 0x00, 0x00}}},
                   .lineStyles = {LineStyle{20, {0x00, 0x00, 0xFF}}},
                   .records = {moveFillAndLine, StraightEdge{100, 0}, StraightEdge{0, 100}, StraightEdge{-100, -100},
                               CurvedEdge{10, -10, -10, 10}}},
       tag(2, join({{0x01, 0x00},
                    bits("01001 000000000 011001000 000000000 011001000"),
                    {0x01, 0x00, 0xFF, 0x00, 0x00, 0x01, 0x14, 0x00, 0x00, 0x00, 0xFF},
                    bits("0001 0001"                                          // one bit per style index
                         " 0 0 1 1 0 1 00110 010100 010100 1 1"               // move, fill 1, line
                         " 1 1 0110 0 0 01100100"                             // horizontal
                         " 1 1 0110 0 1 01100100"                             // vertical
                         " 1 1 0110 1 10011100 10011100"                      // general
                         " 1 0 0011 01010 10110 10110 01010"                  // curve
                         " 0 00000")}))},                                     // end
      {"DefineShape2: gradient and bitmap fills, new styles within the records",
       DefineShape{.kind = DefineShape::Kind::Shape2,
                   .shapeId = 2,
                   .fillStyles = {gradient, bitmap},
                   .records = {fill1, StraightEdge{40, 0}, newStyles, fill0AndLine, StraightEdge{0, 40}}},
       tag(22, join({{0x02, 0x00, 0x00},
                     {0x02, 0x10, 0x00, 0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00},  // gradient
                     {0x41, 0x09, 0x00, 0x00, 0x00},                                            // bitmap, no lines
                     bits("0010 0000 0 0 0 1 0 0 01 1 1 0101 0 0 0101000 0 1 0 0 0 0"),
                     {0x01, 0x00, 0x00, 0xFF, 0x00, 0x01, 0x28, 0x00, 0x00, 0x00, 0x00},  // the new styles
                     bits("0001 0001 0 0 1 0 1 0 1 1 1 1 0101 0 1 0101000 0 00000")}))},
      {"DefineFont2 with its layout, wide codes and a kerning pair",
       DefineFont2{.fontId = 2,
                   .bold = true,
                   .languageCode = 1,
                   .name = "Sans",
                   .glyphs = {{{fill1, StraightEdge{20, 0}}, 'A'}},
                   .layout = FontLayout{.ascent = 800,
                                        .descent = 200,
                                        .leading = -10,
                                        .advances = {500},
                                        .bounds = {Rect{0, 500, -800, 0}},
                                        .kerning = {{'A', 'V', -40}}}},
       tag(48, join({{0x02, 0x00, 0x85, 0x01, 0x04, 'S', 'a', 'n', 's', 0x01, 0x00},
                     {0x04, 0x00, 0x09, 0x00},  // the glyph's offset and the code table's
                     bits("0001 0000 0 0 0 1 0 0 1 1 1 0100 0 0 010100 0 00000"),
                     {0x41, 0x00, 0x20, 0x03, 0xC8, 0x00, 0xF6, 0xFF, 0xF4, 0x01},
                     bits("01011 00000000000 00111110100 10011100000 00000000000"),
                     {0x01, 0x00, 0x41, 0x00, 0x56, 0x00, 0xD8, 0xFF}}))},
      {"DefineFont2 with narrow codes, no layout",
       DefineFont2{.fontId = 1,
                   .wideCodes = false,
                   .glyphs = {{{fill1, StraightEdge{20, 0}, StraightEdge{0, -20}, StraightEdge{20, 20}}, 'A'}}},
       tag(48, join({{0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x04, 0x00, 0x0D, 0x00},
                     bits("0001 0000 0 0 0 1 0 0 1 1 1 0100 0 0 010100 1 1 0100 0 1 101100 1 1 0100 1 010100 010100"
                          " 0 00000"),
                     {'A'}}))},
      {"DefineText: a record with every style, then one with none",
       DefineText{.characterId = 4,
                  .records = {TextRecord{.font = TextRecord::Font{2, 240},
                                         .color = Rgb{0x11, 0x22, 0x33},
                                         .xOffset = 40,
                                         .yOffset = 300,
                                         .glyphs = {{0, 500}, {1, -3}}},
                              TextRecord{.glyphs = {{1, 20}}}}},
       tag(11, join({{0x04, 0x00, 0x00, 0x00, 0x01, 0x0A},  // empty bounds, identity matrix, 1 and 10 bits
                     {0x8F, 0x02, 0x00, 0x11, 0x22, 0x33, 0x28, 0x00, 0x2C, 0x01, 0xF0, 0x00, 0x02},
                     bits("0 0111110100 1 1111111101"),
                     {0x80, 0x01},
                     bits("1 0000010100"),
                     {0x00}}))},
      {"DefineButton2 with a release inside",
       DefineButton2{.buttonId = 5,
                     .records = {ButtonRecord{.stateUp = true, .characterId = 1, .depth = 1}},
                     .actions = {ButtonCondAction{.overDownToOverUp = true, .actions = {0x06, 0x00}}}},
       tag(34, {0x05, 0x00, 0x00, 0x0A, 0x00,                    // id, flags, action offset
                0x01, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,  // the record, the end flag
                0x00, 0x00, 0x08, 0x00, 0x06, 0x00})},           // the last condition
      {"DefineButton2 tracked as a menu: two conditions, a key, a colour transform",
       DefineButton2{.buttonId = 6,
                     .trackAsMenu = true,
                     .records = {ButtonRecord{.stateHitTest = true,
                                              .stateDown = true,
                                              .stateOver = true,
                                              .stateUp = true,
                                              .characterId = 2,
                                              .depth = 3,
                                              .colorTransform = ColorTransform{.hasAdd = true, .alphaAdd = -255}}},
                     .actions = {ButtonCondAction{.overUpToOverDown = true,  // pressed, rolled over
                                                  .idleToOverUp = true,
                                                  .actions = {0x07, 0x00}},
                                 ButtonCondAction{.keyPress = 13, .overDownToIdle = true, .actions = {0x06, 0x00}}}},
       tag(34, join({{0x06, 0x00, 0x01, 0x0F, 0x00, 0x0F, 0x02, 0x00, 0x03, 0x00, 0x00},
                     bits("1 0 1001 000000000 000000000 000000000 100000001"),
                     {0x00},
                     {0x06, 0x00, 0x05, 0x00, 0x07, 0x00},     // a condition of 6 bytes
                     {0x00, 0x00, 0x00, 0x1B, 0x06, 0x00}}))},  // the last: key 13 and out of the button
      {"DefineButton2 without actions",
       DefineButton2{.buttonId = 7, .records = {ButtonRecord{.stateHitTest = true, .characterId = 1, .depth = 1}}},
       tag(34, {0x07, 0x00, 0x00, 0x00, 0x00, 0x08, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00})},
      {"DefineEditText with a font, colour, length, layout and text",
       DefineEditText{.characterId = 5,
                      .bounds = {-40, 2000, 0, 400},
                      .wordWrap = true,
                      .multiline = true,
                      .readOnly = true,
                      .autoSize = true,
                      .noSelect = true,
                      .border = true,
                      .html = true,
                      .useOutlines = true,
                      .fontId = 1,
                      .fontHeight = 240,
                      .textColor = Rgba{0x00, 0x00, 0x00, 0xFF},
                      .maxLength = 3,
                      .layout = EditTextLayout{2, 20, 20, 0, -2},
                      .variableName = "ans",
                      .initialText = "12"},
       tag(37, join({{0x05, 0x00},
                     bits("01100 111111011000 011111010000 000000000000 000110010000"),
                     {0xEF, 0x7B, 0x01, 0x00, 0xF0, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x03, 0x00},
                     {0x02, 0x14, 0x00, 0x14, 0x00, 0x00, 0x00, 0xFE, 0xFF},
                     {'a', 'n', 's', 0x00, '1', '2', 0x00}}))},
      {"DefineEditText with a font class and no text",
       DefineEditText{
           .characterId = 6, .password = true, .border = true, .wasStatic = true, .fontClass = "F", .fontHeight = 200},
       tag(37, {0x06, 0x00, 0x00, 0x10, 0x8C, 'F', 0x00, 0xC8, 0x00, 0x00})},
      {"DefineSprite with a timeline of its own",
       DefineSprite{3, 2, {PlaceObject2{.depth = 1, .characterId = 1, .name = "c"}, ShowFrame{}, ShowFrame{}, End{}}},
       tag(39, {0x03, 0x00, 0x02, 0x00, 0x87, 0x06, 0x22, 0x01, 0x00, 0x01, 0x00, 'c', 0x00,  // a named placement
                0x40, 0x00, 0x40, 0x00, 0x00, 0x00})},
  };
}

// The table's records as the sole tag of a movie, read and then written.
TEST(EncodingTest, EachTagsBytesReadAsItsFields) {
  for (const TagBytes& row : tagBytes()) {
    SCOPED_TRACE(row.what);
    Bytes tags = row.record;
    // The End record is not part of a row, so it is added to the bytes here and to the expected
    // list as End{}; the two must go together.
    testing::append(tags, testing::kEndTag);
    // A FormatError becomes a failure of this row alone. Left uncaught, it would end the test
    // before the later rows were tried.
    try {
      EXPECT_EQ(readMovie(testing::plainFile(tags)).tags, (std::vector<Tag>{row.tag, End{}}));
    } catch (const FormatError& error) {
      ADD_FAILURE() << error.what();
    }
  }
}

TEST(EncodingTest, EachTagIsWrittenAsItsBytes) {
  for (const TagBytes& row : tagBytes()) {
    SCOPED_TRACE(row.what);
    Movie movie;  // the header plainFile() writes
    movie.tags = {row.tag, End{}};
    Bytes tags = row.record;
    testing::append(tags, testing::kEndTag);
    try {
      // The whole file is compared, so the default header must also come out as "FWS", version 7
      // and kMinimalMovieHeader, and the length field must count the row's bytes. For the
      // ShowFrame row that length is 8 + 5 + 2 + 2 = 17.
      EXPECT_EQ(writeMovie(movie), testing::plainFile(tags));
    } catch (const FormatError& error) {
      ADD_FAILURE() << error.what();
    }
  }
}

TEST(EncodingTest, StageRectUsesFifteenBitFields) {
  Movie movie;
  // Coordinates are in twentieths of a pixel, so 550 pixels are 11000. That number takes 14 bits,
  // and the sign makes 15; all four fields share the width of the largest, though 8000 alone would
  // do with 14.
  movie.header.frameSize = {0, 11000, 0, 8000};  // 550 x 400 pixels
  movie.header.frameRate = 12 << 8;
  movie.header.frameCount = 1;
  movie.tags = {End{}};
  const Bytes file = writeMovie(movie);
  // The RECT is 5 + 4 * 15 = 65 bits, hence 9 bytes, the last holding a single bit. The first byte
  // is the width 15 (01111) and three zeros of xMin, 0x78. Two bytes of rate, 0x0C00 with the low
  // byte first, and two of frame count make up the 13.
  const Bytes expected = {0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00, 0x00, 0x0C, 0x01, 0x00};
  EXPECT_EQ(Bytes(file.begin() + 8, file.begin() + 8 + expected.size()), expected);
}

TEST(EncodingTest, StyleCountsAbove254UseTheExtendedCountInDefineShape2Only) {
  DefineShape shape;
  shape.shapeId = 1;
  // The number of fills is what matters here, not their content: 300 is 0x012C, which a single
  // count byte cannot hold.
  shape.fillStyles.resize(300);
  shape.kind = DefineShape::Kind::Shape2;
  Bytes body = writtenBody(shape);
  // id, one-byte empty RECT, then 0xFF and the 16-bit count.
  EXPECT_EQ(Bytes(body.begin() + 3, body.begin() + 6), (Bytes{0xFF, 0x2C, 0x01}));

  shape.kind = DefineShape::Kind::Shape1;
  // 255 is the edge case: it still fits in one byte, but it is 0xFF, the mark that in DefineShape2
  // says a 16-bit count follows. In DefineShape the same byte is just the count, so the next one
  // already belongs to the first fill.
  shape.fillStyles.resize(255);
  body = writtenBody(shape);
  EXPECT_EQ(body.at(3), 0xFF);
  EXPECT_EQ(body.at(4), 0x00);  // type of the first fill: no extended count follows
}

TEST(EncodingTest, FontOffsetsWidenOnlyWhenTheGlyphsNeedIt) {
  StyleChange fill;
  fill.fillStyle1 = 1;
  std::vector<ShapeRecord> bigGlyph = {fill};
  // The style change stays in front and 9099 edges are added. An edge is 1 + 1 + 4 + 1 + 11 + 11
  // bits, as 1000 needs ten bits and a sign, so a glyph takes about 32987 bytes: one stays below
  // 65536, two come to some 65974.
  bigGlyph.resize(9100, StraightEdge{1000, 1000});  // 29 bits an edge: two glyphs pass 64 KiB

  DefineFont2 font;
  font.fontId = 1;
  font.glyphs = {{bigGlyph, 'a'}};
  // The flags byte comes right after the two-byte font id, hence at(2) below. With one glyph every
  // offset fits in 16 bits, so the bit must be clear.
  constexpr std::uint8_t kWideOffsets = 0x08;
  EXPECT_EQ(writtenBody(font).at(2) & kWideOffsets, 0);

  // With a second copy both glyphs still start below 65536; the offset of the code table behind
  // them is what no longer fits. One flag covers all the offsets, so a single large one widens
  // them all.
  font.glyphs.push_back({bigGlyph, 'b'});
  Movie movie;
  movie.tags = {font, End{}};
  const Bytes file = writeMovie(movie);
  EXPECT_NE(writtenBody(font).at(2) & kWideOffsets, 0);
  // Reading back checks the wide offsets themselves, since the flag alone says nothing of where
  // the glyphs and codes are found.
  EXPECT_EQ(readMovie(file).tags, movie.tags);
}

TEST(EncodingTest, TextGlyphAndAdvanceBitsAreMinimal) {
  DefineText text;
  text.characterId = 1;
  TextRecord record;
  // The widths hold for all glyph entries of the tag, so the most demanding value sets each. Index
  // 5 is 101, three bits, where 2 would need two; advance 100 is 1100100, seven bits and a sign,
  // where -3 would fit in three.
  record.glyphs = {{5, -3}, {2, 100}};
  text.records = {record};
  const Bytes body = writtenBody(text);
  // id, empty RECT, empty MATRIX, then glyph bits 3 (for 5), advance bits 8 (for 100).
  EXPECT_EQ(body.at(4), 3);
  EXPECT_EQ(body.at(5), 8);
}

}  // namespace
}  // namespace quindra::swf
