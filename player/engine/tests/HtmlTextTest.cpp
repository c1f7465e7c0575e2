// The plain text a field shows of HTML it is given.
#include <gtest/gtest.h>

#include <string>

#include "player/engine/HtmlText.h"

namespace quindra::engine {
namespace {

struct HtmlCase {
  const char* html;
  const char* text;
};

class HtmlTextTest : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlTextTest, GivesThePlainText) { EXPECT_EQ(plainTextOfHtml(GetParam().html), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Cases, HtmlTextTest,
                         ::testing::Values(HtmlCase{"<b>due</b>", "due"},
                                           HtmlCase{"<FONT FACE=\"_sans\" SIZE=\"12\">tre</FONT>", "tre"},
                                           HtmlCase{"a<br>b<BR/>c", "a\rb\rc"},
                                           HtmlCase{"<p>uno</p><P ALIGN=\"LEFT\">due</P>", "uno\rdue\r"},
                                           HtmlCase{"<br><p></p>x", "\r\rx"},
                                           HtmlCase{"1 &lt; 2 &amp;&amp; &quot;a&apos; &gt; &nbsp;", "1 < 2 && \"a' > &nbsp;"},
                                           HtmlCase{"fine <b", "fine "}, HtmlCase{"", ""}));

}  // namespace
}  // namespace quindra::engine
