/*
 * Checks how readCase turns the text of a case into movie tags, a number of frames to play and a
 * list of input steps. Accepted sources are compared tag by tag against scripts built with
 * avm1::assemble, so the tests show where code lands and how it ends, not whether its bytecode is
 * right. Refused sources share one parameterized test, which compares the line carried by the
 * CaseError.
 */
#include "player/conformance/CaseSource.h"

#include <gtest/gtest.h>

#include "player/avm1/Assembler.h"

namespace quindra::conformance {
namespace {

std::size_t countOf(const std::vector<swf::Tag>& tags, auto holds) {
  return static_cast<std::size_t>(std::count_if(tags.begin(), tags.end(), holds));
}

TEST(CaseSourceTest, FramesSpritesAndPlacementsBecomeTagsInOrder) {
  // The @frame that opens the sprite has nothing before it and so begins the first frame; the next
  // makes two. On the main timeline the sprite and the placement already belong to frame 1, so the
  // single @frame there begins frame 2.
  const Case built = readCase(R"(
@swf 5
@sprite 2
@frame
  Push "a"
  Trace
@frame
@end
@place 2 1 name=kid x=10 y=-4
@frame
  Push "b"
  Trace
)");
  EXPECT_EQ(built.movie.header.version, 5);
  EXPECT_EQ(built.movie.header.frameCount, 2);
  EXPECT_EQ(built.framesToPlay, 2u);
  const auto& tags = built.movie.tags;
  ASSERT_TRUE(std::holds_alternative<swf::DefineSprite>(tags.at(0)));
  const auto& sprite = std::get<swf::DefineSprite>(tags[0]);
  EXPECT_EQ(sprite.frameCount, 2);
  EXPECT_EQ(sprite.tags.at(0), swf::Tag(swf::DoAction{avm1::assemble("Push \"a\"\nTrace\nEnd\n")}));
  const auto& placed = std::get<swf::PlaceObject2>(tags.at(1));  // in frame 1, after the sprite
  EXPECT_EQ(placed.characterId, 2);
  EXPECT_EQ(placed.depth, 1);
  EXPECT_EQ(placed.name, "kid");
  // Pixels become twips, 20 to the pixel: 10 gives 200 and -4 gives -80.
  EXPECT_EQ(placed.matrix->translateX, 200);
  EXPECT_EQ(placed.matrix->translateY, -80);
  EXPECT_TRUE(std::holds_alternative<swf::ShowFrame>(tags.at(2)));
  EXPECT_EQ(tags.at(3), swf::Tag(swf::DoAction{avm1::assemble("Push \"b\"\nTrace\nEnd\n")}));
  // The last frame stops the movie, so that it prints its lines once.
  EXPECT_EQ(tags.at(4), swf::Tag(swf::DoAction{avm1::assemble("Stop\nEnd\n")}));
  EXPECT_EQ(countOf(tags, [](const swf::Tag& t) { return std::holds_alternative<swf::ShowFrame>(t); }), 2u);
  EXPECT_TRUE(std::holds_alternative<swf::End>(tags.back()));
}

TEST(CaseSourceTest, AFrameBegunAfterDefinitionsIsTheSecond) {
  // The shape already fills frame 1, so the two @frame lines begin frames 2 and 3, and the first
  // ShowFrame directly follows the shape, at index 1.
  const Case built = readCase("@swf 6\n@shape 1 10 10\n@frame\n@frame\n");
  EXPECT_EQ(built.movie.header.frameCount, 3);
  EXPECT_TRUE(std::holds_alternative<swf::ShowFrame>(built.movie.tags.at(1)));
}

TEST(CaseSourceTest, LoopingCasesPlayTheFramesTheyAsk) {
  const Case built = readCase("@swf 6\n@loop\n@frames 7\nPush 1\nTrace\n");
  EXPECT_EQ(built.framesToPlay, 7u);
  EXPECT_EQ(built.movie.tags.size(), 3u);  // the script, ShowFrame, End: no Stop added
}

TEST(CaseSourceTest, InputStepsKeepTheirOrder) {
  const Case built = readCase("@swf 6\n@hover 10 20\n@key 13 13 \"Enter\"\n@click 549 599\n");
  ASSERT_EQ(built.input.size(), 3u);
  EXPECT_EQ(built.input[0].kind, InputStep::Kind::Move);
  EXPECT_EQ(built.input[0].x, 10);
  EXPECT_EQ(built.input[0].y, 20);
  EXPECT_EQ(built.input[1].kind, InputStep::Kind::Key);
  EXPECT_EQ(built.input[1].keyCode, 13);
  EXPECT_EQ(built.input[1].keyAscii, 13);
  EXPECT_EQ(built.input[1].keyName, "Enter");
  EXPECT_EQ(built.input[2].kind, InputStep::Kind::Click);
  EXPECT_EQ(built.input[2].x, 549);
  EXPECT_EQ(built.input[2].y, 599);
}

TEST(CaseSourceTest, InitActionsAndExportsCarryTheirSpriteId) {
  const Case built = readCase("@swf 6\n@sprite 513\n@end\n@export 513 \"Ball\"\n@initaction 513\nPush 1\nTrace\n");
  const auto& exported = std::get<swf::UnknownTag>(built.movie.tags.at(1));
  EXPECT_EQ(exported.code, 56);
  // A count of 1 in two bytes, the id, then the name with its closing zero. The id 513 is 0x0201,
  // stored low byte first as 01 02; its bytes differ, so a swapped order would show.
  EXPECT_EQ(exported.body, (std::vector<std::uint8_t>{1, 0, 0x01, 0x02, 'B', 'a', 'l', 'l', 0}));
  const auto& init = std::get<swf::UnknownTag>(built.movie.tags.at(2));
  EXPECT_EQ(init.code, 59);
  std::vector<std::uint8_t> expected{0x01, 0x02};
  const auto code = avm1::assemble("Push 1\nTrace\nEnd\n");
  expected.insert(expected.end(), code.begin(), code.end());
  EXPECT_EQ(init.body, expected);
}

TEST(CaseSourceTest, TextFieldsTakeTheirOptions) {
  const Case built = readCase(
      "@swf 7\n@font 1 \"Arial\"\n@text 3 200 40 font=1 size=14 var=answer text=\"a \\\"b\\\"\" html autosize "
      "color=FF8000\n");
  const auto& field = std::get<swf::DefineEditText>(built.movie.tags.at(1));
  // Sizes are in twips: 200 * 20 = 4000 wide and 40 * 20 = 800 high. The font height follows the
  // same rule, 14 * 20 = 280.
  EXPECT_EQ(field.bounds, (swf::Rect{0, 4000, 0, 800}));
  EXPECT_EQ(field.fontId, 1);
  EXPECT_EQ(field.fontHeight, 280);
  EXPECT_EQ(field.variableName, "answer");
  EXPECT_EQ(field.initialText, "a \"b\"");
  EXPECT_TRUE(field.html);
  EXPECT_TRUE(field.autoSize);
  EXPECT_FALSE(field.multiline);
  EXPECT_EQ(field.textColor, (swf::Rgba{0xFF, 0x80, 0x00, 0xFF}));
}

TEST(CaseSourceTest, RawTagsKeepTheirBytes) {
  const Case built = readCase("@swf 6\n@tag 39 0200 0100 4000\n");
  EXPECT_EQ(built.movie.tags.at(0), swf::Tag(swf::UnknownTag{39, {2, 0, 1, 0, 0x40, 0}}));
}

struct BadCase {
  const char* source;
  std::size_t line;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// BadCase. It makes a failure show the source text rather than the bytes of the struct.
void PrintTo(const BadCase& bad, std::ostream* out) { *out << '"' << bad.source << '"'; }

class BadCaseTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCaseTest, IsRefusedWithItsLine) {
  // A plain EXPECT_THROW could not look at the line, hence the try block. FAIL() returns from the
  // test when nothing is thrown, and an exception of another type leaves the body and fails the
  // test too.
  try {
    readCase(GetParam().source);
    FAIL() << "accepted";
  } catch (const CaseError& error) {
    EXPECT_EQ(error.line(), GetParam().line) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Sources, BadCaseTest,
                         ::testing::Values(BadCase{"Push 1\n", 1},                         // no version
                                           BadCase{"@swf 3\n", 1},                         // too old
                                           BadCase{"@swf 6\n@wobble\n", 2},                // unknown directive
                                           BadCase{"@swf 6\n\n@sprite 2\n@frame\n", 3},    // not closed
                                           BadCase{"@swf 6\n@end\n", 2},                   // nothing to close
                                           BadCase{"@swf 6\n@frame\n  Push 1\n  Pusj 2\n", 4},  // assembler's line
                                           BadCase{"@swf 6\n@place 2 1 nmae=kid\n", 2},    // unknown option
                                           BadCase{"@swf 6\n@text 3 10 10 color=red\n", 2},
                                           BadCase{"@swf 6\n@font 1 \"Arial\n", 2},        // string not closed
                                           BadCase{"@swf 6\n@shape 70000 1 1\n", 2},       // id out of range
                                           BadCase{"@swf 6\n@tag 39 0G\n", 2},
                                           BadCase{"@swf 6\n@click 550 10\n", 2},  // off the stage
                                           BadCase{"@swf 6\n@key 65 97\n", 2}));     // no name

}  // namespace
}  // namespace quindra::conformance
