#include "table/text/StaticTexts.h"

#include <gtest/gtest.h>

#include "table/source/SourceError.h"

namespace quindra::table {
namespace {

TEST(StaticTextsTest, ReadsTextsAndShadows) {
  const StaticTexts texts = loadStaticTexts(QUINDRA_TABLE_DATA_DIR "/startscreen.texts");
  const StaticText& title = texts.named("title");
  EXPECT_EQ(title.colour, (swf::Rgb{0x10, 0x10, 0x77}));
  EXPECT_DOUBLE_EQ(title.height, 60);
  ASSERT_EQ(title.lines.size(), 2u);
  EXPECT_EQ(title.lines[0].text, "quin");
  EXPECT_DOUBLE_EQ(title.lines[1].baseline, 185.2);
  EXPECT_EQ(texts.named("prompt").lines.at(0).text, "clicca per iniziare");

  const StaticText& shadow = texts.named("titleShadow");
  EXPECT_EQ(shadow.colour, (swf::Rgb{0x34, 0xAA, 0xCD}));
  EXPECT_DOUBLE_EQ(shadow.height, 60);
  ASSERT_EQ(shadow.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(shadow.lines[0].left, 69.0 + 2.2);
  EXPECT_DOUBLE_EQ(shadow.lines[0].right, 486.0 + 2.2);
  EXPECT_DOUBLE_EQ(shadow.lines[0].baseline, 110.9 + 3.0);
  EXPECT_DOUBLE_EQ(shadow.lines[1].left, 168.3 - 0.3);
  EXPECT_THROW(texts.named("subtitle"), std::out_of_range);
}

struct BrokenTexts {
  std::string text;
  int line;
  const char* message;
};

void PrintTo(const BrokenTexts& broken, std::ostream* out) { *out << testing::PrintToString(broken.text); }

class StaticTextsErrorTest : public testing::TestWithParam<BrokenTexts> {};

TEST_P(StaticTextsErrorTest, NamesTheLine) {
  try {
    parseStaticTexts(GetParam().text, "broken.texts");
    FAIL() << "parsed";
  } catch (const SourceError& error) {
    EXPECT_EQ(error.line(), GetParam().line) << error.what();
    EXPECT_NE(error.message().find(GetParam().message), std::string::npos) << error.what();
  }
}

const std::string kText = "text t #000000 10\n  line \"ab\" 0 10 5\n";  // lines 1 and 2

INSTANTIATE_TEST_SUITE_P(
    Faults, StaticTextsErrorTest,
    testing::Values(
        BrokenTexts{"", 0, "no texts"},
        BrokenTexts{"text t #000000 10\n", 1, "has no lines"},
        BrokenTexts{"line \"ab\" 0 10 5\n", 1, "belongs under a 'text'"},
        BrokenTexts{"text t #000000 0\n", 1, "positive height"},
        BrokenTexts{"text t #000000 10\nline ab 0 10 5\n", 2, "double quotes"},
        BrokenTexts{"text t #000000 10\nline \"ab 0 10 5\n", 2, "takes 4 values"},
        BrokenTexts{"text t #000000 10\nline \"\" 0 10 5\n", 2, "empty line"},
        BrokenTexts{"text t #000000 10\nline \"\xC3\xA9\" 0 10 5\n", 2, "printable ASCII"},
        BrokenTexts{"text t #000000 10\nline \"ab\" 10 0 5\n", 2, "right of its left end"},
        BrokenTexts{kText + "text t #FFFFFF 5\n", 3, "second text named 't'"},
        BrokenTexts{kText + "shadow s u #FFFFFF\n", 3, "no text 'u'"},
        BrokenTexts{kText + "shadow s t #FFFFFF\n", 3, "one offset for each of the 1 lines"},
        BrokenTexts{kText + "shadow s t #FFFFFF\noffset 1 1\noffset 1 1\n", 5, "more offsets"},
        BrokenTexts{kText + "offset 1 1\n", 3, "belongs under a 'shadow'"},
        BrokenTexts{kText + "shadow s t #FFFFFF\nline \"ab\" 0 10 5\n", 4, "belongs under a 'text'"},
        BrokenTexts{kText + "caption c\n", 3, "unknown command 'caption'"}));

}  // namespace
}  // namespace quindra::table
