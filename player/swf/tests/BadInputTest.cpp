// Malformed files: each must give a FormatError that says what is wrong and where.
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <optional>
#include <string>

#include "player/swf/Limits.h"
#include "player/swf/Reader.h"
#include "player/swf/Writer.h"
#include "player/swf/tests/CraftedFile.h"

namespace quindra::swf {
namespace {

using namespace quindra::swf::testing;

constexpr std::uint16_t kShowFrame = 1;
constexpr std::uint16_t kDefineShape = 2;
constexpr std::uint16_t kSetBackgroundColor = 9;
constexpr std::uint16_t kDefineText = 11;
constexpr std::uint16_t kDefineShape2 = 22;
constexpr std::uint16_t kDefineButton2 = 34;
constexpr std::uint16_t kDefineSprite = 39;
constexpr std::uint16_t kFrameLabel = 43;
constexpr std::uint16_t kDefineFont2 = 48;
// Offset of the first tag's body when it has a short header.
constexpr std::size_t kFirstBody = kFirstTagOffset + 2;

Bytes join(Bytes first, const Bytes& second) {
  append(first, second);
  return first;
}

Bytes withLength(Bytes file, std::uint32_t length) {
  for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
  return file;
}

// "CWS" with the given length field and a zlib stream of the body of a plain file.
Bytes compressedFile(const Bytes& plain, std::uint32_t length,
                     const std::function<void(Bytes&)>& spoil = {}) {
  uLongf size = compressBound(static_cast<uLong>(plain.size()));
  Bytes stream(size);
  compress2(stream.data(), &size, plain.data() + 8, plain.size() - 8, Z_DEFAULT_COMPRESSION);
  stream.resize(size);
  if (spoil) spoil(stream);
  Bytes file = {'C', 'W', 'S', 7};
  appendU32(file, length);
  append(file, stream);
  return file;
}

Bytes nestedSprites(int depth) {
  Bytes inner = kEndTag;
  for (int i = 0; i < depth; ++i) {
    Bytes body = {static_cast<std::uint8_t>(i + 1), 0x00, 0x01, 0x00};
    append(body, inner);
    inner = tag(kDefineSprite, body, /*longHeader=*/true);
    append(inner, kEndTag);
  }
  return inner;
}

struct BadCase {
  const char* name;
  Bytes file;
  const char* message;               // a fragment of what()
  std::optional<std::size_t> offset;  // where it went wrong, when the case pins it down
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<BadCase> badCases() {
  const Bytes good = plainFile(kEndTag);
  const Bytes withTags = plainFile([] {
    Bytes tags = tag(kSetBackgroundColor, {1, 2, 3});
    append(tags, tag(kShowFrame, {}));
    append(tags, kEndTag);
    return tags;
  }());
  Bytes glyphOutside = {0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x04, 0x00, 0x50, 0x00, 0x10, 0x00};
  Bytes garbageAfterEnd = kEndTag;
  garbageAfterEnd.push_back(0x01);
  Bytes longHeaderCut = {0x7F, 0x02, 0x10, 0x00};

  return {
      {"Empty", {}, "shorter than the 8-byte SWF header", 0},
      {"SevenBytes", {'F', 'W', 'S', 7, 0, 0, 0}, "shorter than the 8-byte SWF header", 7},
      {"BadSignature", withLength(Bytes{'X', 'W', 'S', 7, 0, 0, 0, 0}, 8), "neither FWS nor CWS", 0},
      {"LengthBelowHeader", withLength(good, 4), "file length field 4 lies outside", 4},
      {"LengthAboveLimit", withLength(good, 0xFFFFFFFF), "file length field 4294967295", 4},
      {"LengthLongerThanFile", withLength(good, good.size() + 1), "but the file has", 4},
      {"FileLongerThanLength", withLength(withTags, withTags.size() - 1), "but the file has", 4},
      {"HeaderRectTruncated", withLength(Bytes{'F', 'W', 'S', 7, 0, 0, 0, 0, 0xF8}, 9),
       "movie header: bit field runs past the end", 9},
      {"NoEndTag", plainFile({}), "tag list ends without an End tag", kFirstTagOffset},
      {"TagLongerThanFile", plainFile(Bytes{0x4A, 0x02, 1, 2, 3}),
       "SetBackgroundColor tag claims 10 bytes but only 3 are left", kFirstTagOffset},
      {"LongTagHeaderCut", plainFile(longHeaderCut), "needs 4 more bytes but only 2", kFirstBody},
      {"GarbageAfterEnd", plainFile(garbageAfterEnd), "1 bytes after the End tag", kFirstBody},
      {"BytesLeftInTag", plainFile([] {
         Bytes tags = tag(kSetBackgroundColor, {1, 2, 3, 4});
         append(tags, kEndTag);
         return tags;
       }()),
       "SetBackgroundColor tag: 1 bytes left unread", kFirstBody + 3},
      {"BitReadPastShapeRecord", plainFile([] {
         Bytes tags = tag(kDefineShape2, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF});
         append(tags, kEndTag);
         return tags;
       }()),
       "DefineShape2 tag: bit field runs past the end", kFirstBody + 7},
      {"ImpossibleGlyphCount", plainFile([] {
         Bytes tags = tag(kDefineFont2, {0x01, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x04, 0x00});
         append(tags, kEndTag);
         return tags;
       }()),
       "glyph offset count 65536 cannot fit in the 2 bytes left", kFirstBody + 7},
      {"ImpossibleFillStyleCount", plainFile([] {
         Bytes tags = tag(kDefineShape2, {0x01, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00});
         append(tags, kEndTag);
         return tags;
       }()),
       "fill style count 65535 cannot fit", kFirstBody + 6},
      {"CodeTableOutsideFont", plainFile([&] {
         Bytes tags = tag(kDefineFont2, glyphOutside);
         append(tags, kEndTag);
         return tags;
       }()),
       "code table offset 80 lies outside", kFirstBody + 7 + 2},
      {"ButtonConditionTooLong", plainFile([] {
         Bytes tags = tag(kDefineButton2, {0x01, 0x00, 0x00, 0x03, 0x00, 0x00, 0x50, 0x00, 0x00, 0x00});
         append(tags, kEndTag);
         return tags;
       }()),
       "button condition size 80 does not fit", kFirstBody + 6},
      {"ButtonRecordWithFilters", plainFile([] {
         Bytes tags = tag(kDefineButton2, {0x01, 0x00, 0x00, 0x00, 0x00, 0x11, 0x01, 0x00});
         append(tags, kEndTag);
         return tags;
       }()),
       "blend mode or filter list", kFirstBody + 5},
      {"ButtonRecordInNoState", plainFile([] {
         Bytes tags = tag(kDefineButton2, {0x01, 0x00, 0x00, 0x00, 0x00, 0x40, 0x01, 0x00});
         append(tags, kEndTag);
         return tags;
       }()),
       "button record in no state", kFirstBody + 5},
      {"UnterminatedFrameLabel", plainFile([] {
         Bytes tags = tag(kFrameLabel, {'a', 'b'});
         append(tags, kEndTag);
         return tags;
       }()),
       "FrameLabel tag: string runs past the end", kFirstBody},
      {"NewStylesInDefineShape", plainFile([] {
         Bytes tags = tag(kDefineShape, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00});
         append(tags, kEndTag);
         return tags;
       }()),
       "new styles in a DefineShape", kFirstBody + 6},
      {"UnknownFillStyle", plainFile([] {
         Bytes tags = tag(kDefineShape2, {0x01, 0x00, 0x00, 0x01, 0x99, 0x00, 0x00, 0x00, 0x00});
         append(tags, kEndTag);
         return tags;
       }()),
       "unknown fill style type 153", kFirstBody + 4},
      {"TextRecordWithoutTypeBit", plainFile([] {
         Bytes tags = tag(kDefineText, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08});
         append(tags, kEndTag);
         return tags;
       }()),
       "text record without its type bit", kFirstBody + 6},
      {"SpriteTagRunningPastTheSprite", plainFile([] {
         Bytes body = {0x01, 0x00, 0x01, 0x00};
         append(body, {0x43, 0x02, 1, 2});  // SetBackgroundColor claims 3 bytes, 2 are left
         Bytes tags = tag(kDefineSprite, body);
         append(tags, kEndTag);
         return tags;
       }()),
       "SetBackgroundColor tag claims 3 bytes but only 2", kFirstBody + 4},
      {"SpritesNestedTooDeep", plainFile(nestedSprites(kMaxSpriteNesting + 1)),
       "sprites nested more than 8 deep", kFirstTagOffset + 10 * kMaxSpriteNesting + 6},
      {"CorruptZlib", [] {
         Bytes file = {'C', 'W', 'S', 7};
         appendU32(file, 100);
         append(file, {0x12, 0x34, 0x56, 0x78});
         return file;
       }(),
       "corrupt zlib stream", 8},
      {"ZlibCannotReachLength", [] {
         Bytes file = {'C', 'W', 'S', 7};
         appendU32(file, 60 * 1024 * 1024);
         append(file, {0x78, 0x9C, 0x03, 0x00});
         return file;
       }(),
       "compressed body of 4 bytes cannot inflate to the", 8},
      {"TruncatedZlib", compressedFile(withTags, static_cast<std::uint32_t>(withTags.size()),
                                       [](Bytes& s) { s.resize(s.size() / 2); }),
       "zlib stream ends early", std::nullopt},
      {"ZlibLongerThanLength", compressedFile(withTags, static_cast<std::uint32_t>(withTags.size() - 1)),
       "inflates to more than the file length field says", std::nullopt},
      {"ZlibShorterThanLength", compressedFile(withTags, static_cast<std::uint32_t>(withTags.size() + 5)),
       "inflates to 14 bytes, the file length field announces 19", withTags.size()},
      {"BytesAfterZlibStream", compressedFile(withTags, static_cast<std::uint32_t>(withTags.size()),
                                              [](Bytes& s) { append(s, {0, 0}); }),
       "2 bytes follow the zlib stream", withTags.size()},
  };
}

class BadInputTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInputTest, FailsWithWhatAndWhere) {
  const BadCase& c = GetParam();
  try {
    readMovie(c.file);
    FAIL() << "accepted";
  } catch (const FormatError& error) {
    EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    if (c.offset) {
      EXPECT_EQ(error.offset(), *c.offset) << error.what();
    }
    EXPECT_NE(std::string(error.what()).find("at byte " + std::to_string(error.offset())),
              std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputTest, ::testing::ValuesIn(badCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// What players read past: each is read, with a warning that says what and where.
struct ToleratedCase {
  const char* name;
  Bytes tags;
  const char* warning;
  std::size_t offset;
  std::function<void(const Movie&)> check;
  friend void PrintTo(const ToleratedCase& c, std::ostream* os) { *os << c.name; }
};

const DefineSprite& firstSprite(const Movie& movie) { return std::get<DefineSprite>(movie.tags.at(0)); }

std::vector<ToleratedCase> toleratedCases() {
  const Bytes spriteHeader = {0x01, 0x00, 0x01, 0x00};
  const auto withEnd = [](Bytes tags) {
    append(tags, kEndTag);
    return tags;
  };
  const auto sprite = [&](const Bytes& after) {
    Bytes body = spriteHeader;
    append(body, after);
    return withEnd(tag(kDefineSprite, body));
  };
  const auto endsAfterItsFrame = [](const Movie& movie) {
    EXPECT_EQ(firstSprite(movie).tags, (std::vector<Tag>{ShowFrame{}, End{}}));
  };
  const Bytes font = writtenBody(DefineFont2{.fontId = 1, .name = "A", .glyphs = {{{}, 'a'}}});
  Bytes fontWithSpare = font;
  append(fontWithSpare, {0x00, 0x00});
  return {
      {"SpriteWithoutEnd", sprite(tag(kShowFrame, {})), "DefineSprite tag: tag list ends without an End tag",
       kFirstBody + spriteHeader.size() + 2, endsAfterItsFrame},
      {"SpriteEndingInAStrayByte", sprite(join(tag(kShowFrame, {}), {0x40})),
       "tag list ends without an End tag, 1 bytes left over", kFirstBody + spriteHeader.size() + 2,
       endsAfterItsFrame},
      {"BytesAfterASpritesEnd", sprite(join(join(tag(kShowFrame, {}), kEndTag), {9, 9, 9})),
       "DefineSprite tag: 3 bytes left unread", kFirstBody + spriteHeader.size() + 4, endsAfterItsFrame},
      {"BytesAfterAFont", withEnd(tag(kDefineFont2, fontWithSpare)), "DefineFont2 tag: 2 bytes left unread",
       kFirstBody + font.size(),
       [](const Movie& movie) {
         const auto& read = std::get<DefineFont2>(movie.tags.at(0));
         EXPECT_EQ(read.name, "A");
         ASSERT_EQ(read.glyphs.size(), 1u);
         EXPECT_EQ(read.glyphs[0].code, 'a');
       }},
  };
}

class ToleratedInputTest : public ::testing::TestWithParam<ToleratedCase> {};

TEST_P(ToleratedInputTest, IsReadWithAWarning) {
  const ToleratedCase& c = GetParam();
  const Movie movie = readMovie(plainFile(c.tags));
  ASSERT_EQ(movie.warnings.size(), 1u);
  EXPECT_NE(movie.warnings[0].reason.find(c.warning), std::string::npos) << movie.warnings[0].reason;
  EXPECT_EQ(movie.warnings[0].offset, c.offset);
  c.check(movie);
  // The writer makes the same movie whole again.
  EXPECT_TRUE(readMovie(writeMovie(movie)).warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ToleratedInputTest, ::testing::ValuesIn(toleratedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BadInputTest, AFontWithoutGlyphsMayEndAtItsGlyphCount) {
  // id 1, bold, language 1, name "Arial", no glyphs, and no code table offset after them.
  const Bytes font = {0x01, 0x00, 0x01, 0x01, 0x05, 'A', 'r', 'i', 'a', 'l', 0x00, 0x00};
  Bytes tags = tag(kDefineFont2, font);
  append(tags, kEndTag);
  const Movie movie = readMovie(plainFile(tags));
  const auto& read = std::get<DefineFont2>(movie.tags.at(0));
  EXPECT_EQ(read.name, "Arial");
  EXPECT_TRUE(read.bold);
  EXPECT_TRUE(read.glyphs.empty());

  Bytes withLayout = font;
  withLayout[2] |= 0x80;  // a layout table is promised, so the tag cannot end here
  tags = tag(kDefineFont2, withLayout);
  append(tags, kEndTag);
  EXPECT_THROW(readMovie(plainFile(tags)), FormatError);
}

TEST(BadInputTest, NestingUpToTheLimitIsAccepted) {
  EXPECT_NO_THROW(readMovie(plainFile(nestedSprites(kMaxSpriteNesting))));
}

TEST(BadInputTest, EveryTruncationOfAGoodFileFailsCleanly) {
  const Bytes file = plainFile([] {
    Bytes tags = tag(kSetBackgroundColor, {1, 2, 3});
    append(tags, tag(kDefineShape2, {0x01, 0x00, 0x00, 0x01, 0x00, 1, 2, 3, 0x00, 0x10, 0x12, 0x00}));
    append(tags, kEndTag);
    return tags;
  }());
  ASSERT_NO_THROW(readMovie(file));
  for (std::size_t size = 0; size < file.size(); ++size) {
    Bytes cut(file.begin(), file.begin() + size);
    if (cut.size() >= 8) cut = withLength(cut, static_cast<std::uint32_t>(size));
    EXPECT_THROW(readMovie(cut), FormatError) << "cut at " << size;
  }
}

}  // namespace
}  // namespace quindra::swf
