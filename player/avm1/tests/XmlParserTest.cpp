/*
 * Checks parseXml and escapeXml on plain strings, without a Runtime. A parse gives a status and a
 * tree together, and outline flattens the tree to one line so that a table row can state both,
 * including what is left of the tree after a fault. Further tests cover the kept declarations, the
 * node and depth limits, and escaping.
 */
#include <gtest/gtest.h>

#include <string>

#include "player/avm1/builtins/XmlParser.h"

namespace quindra::avm1 {
namespace {

// The tree as one line: elements as name[attr=value,...](children), text as "text".
std::string outline(const XmlParsedNode& node) {
  std::string out;
  for (const auto& child : node.children) {
    if (!out.empty()) out += ' ';
    if (!child->isElement) {
      out += '"' + child->value + '"';
      continue;
    }
    out += child->name;
    if (!child->attributes.empty()) {
      out += '[';
      for (std::size_t i = 0; i < child->attributes.size(); ++i) {
        out += (i ? "," : "") + child->attributes[i].first + '=' + child->attributes[i].second;
      }
      out += ']';
    }
    if (!child->children.empty()) out += '(' + outline(*child) + ')';
  }
  return out;
}

TEST(XmlParserTest, ReadsTheTreeAndEveryFaultWithItsStatus) {
  struct Case {
    const char* text;
    bool ignoreWhite;
    XmlStatus status;
    const char* tree;
  };
  // Some rows fix less obvious rules. An unknown entity stays as written, while &#65; and &#x42;
  // become A and B. The last of two equal attributes wins. A blank CDATA section survives
  // ignoreWhite, though blank text does not. A wrong end tag gives UnmatchedEndTag, but text that
  // ends with elements open gives MissingEndTag.
  const Case cases[] = {
      {"<a><b x='1' y=\"2\">t</b><c/></a>", false, XmlStatus::Ok, "a(b[x=1,y=2](\"t\") c)"},
      {"<a> <b/> </a>", false, XmlStatus::Ok, "a(\" \" b \" \")"},
      {"<a> <b/> </a>", true, XmlStatus::Ok, "a(b)"},
      {"<a>&lt;&amp;&gt;&quot;&apos;&#65;&#x42;&bogus;</a>", false, XmlStatus::Ok, "a(\"<&>\"'AB&bogus;\")"},
      {"<a v=\"&lt;x&gt;\"/>", false, XmlStatus::Ok, "a[v=<x>]"},
      {"<a x='1' x='2'/>", false, XmlStatus::Ok, "a[x=2]"},
      {"<a><![CDATA[<i> & </i>]]></a>", false, XmlStatus::Ok, "a(\"<i> & </i>\")"},
      {"<a><![CDATA[ ]]></a>", true, XmlStatus::Ok, "a(\" \")"},
      {"<a><!-- note --></a>", false, XmlStatus::Ok, "a"},
      {"loose text", false, XmlStatus::Ok, "\"loose text\""},
      {"<a><![CDATA[x</a>", false, XmlStatus::UnterminatedCdata, "a"},
      {"<?xml version='1.0'", false, XmlStatus::UnterminatedDeclaration, ""},
      {"<!DOCTYPE a", false, XmlStatus::UnterminatedDoctype, ""},
      {"<a><!-- x</a>", false, XmlStatus::UnterminatedComment, "a"},
      {"<a b></a>", false, XmlStatus::MalformedElement, "a"},
      {"<a b=c></a>", false, XmlStatus::MalformedElement, "a"},
      {"<>", false, XmlStatus::MalformedElement, ""},
      {"<a", false, XmlStatus::MalformedElement, "a"},
      {"<a b='x></a>", false, XmlStatus::UnterminatedAttribute, "a"},
      {"<a><b></a>", false, XmlStatus::UnmatchedEndTag, "a(b)"},
      {"<a><b>", false, XmlStatus::MissingEndTag, "a(b)"},
      {"</a>", false, XmlStatus::UnmatchedEndTag, ""},
  };
  for (const Case& c : cases) {
    XmlParseOptions options;
    options.ignoreWhite = c.ignoreWhite;
    const XmlParseResult result = parseXml(c.text, options);
    EXPECT_EQ(result.status, c.status) << c.text;
    EXPECT_EQ(outline(result.root), c.tree) << c.text;
  }
}

TEST(XmlParserTest, KeepsTheDeclarationAndDoctypeAsWritten) {
  const XmlParseResult result = parseXml("<?xml version=\"1.0\"?><!DOCTYPE quiz SYSTEM \"q.dtd\"><quiz/>");
  EXPECT_EQ(result.status, XmlStatus::Ok);
  EXPECT_EQ(result.xmlDecl, "<?xml version=\"1.0\"?>");
  EXPECT_EQ(result.docTypeDecl, "<!DOCTYPE quiz SYSTEM \"q.dtd\">");
  EXPECT_EQ(outline(result.root), "quiz");
}

TEST(XmlParserTest, StopsAtTheNodeAndDepthLimits) {
  XmlParseOptions options;
  // The limit is inclusive: three elements fit, the fourth stops the parse.
  options.maxNodes = 3;
  EXPECT_EQ(parseXml("<a/><b/><c/>", options).status, XmlStatus::Ok);
  EXPECT_EQ(parseXml("<a/><b/><c/><d/>", options).status, XmlStatus::OutOfMemory);
  // Resets the node limit, so that only the depth limit is lowered below.
  options = {};
  // Here a is at depth 1 and b at depth 2, which still fits; c at depth 3 does not.
  options.maxDepth = 2;
  EXPECT_EQ(parseXml("<a><b></b></a>", options).status, XmlStatus::Ok);
  EXPECT_EQ(parseXml("<a><b><c></c></b></a>", options).status, XmlStatus::OutOfMemory);
  // A deep document of the default limits parses, then stops without exhausting anything.
  std::string deep;
  // Both limits report the same status, so this shows that the parse stops, not which limit
  // stopped it.
  for (int i = 0; i < 100'000; ++i) deep += "<n>";
  EXPECT_EQ(parseXml(deep).status, XmlStatus::OutOfMemory);
}

TEST(XmlParserTest, EscapesTheFiveSpecialCharacters) {
  EXPECT_EQ(escapeXml("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&apos;");
  // A letter outside ASCII passes through unchanged instead of becoming a character reference.
  EXPECT_EQ(escapeXml("però"), "però");
}

}  // namespace
}  // namespace quindra::avm1
