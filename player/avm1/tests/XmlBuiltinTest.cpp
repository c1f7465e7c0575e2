/*
 * Drives the XML and XMLNode script classes through a Runtime as a script would: objects are
 * constructed by class name, and everything after that goes through getMember, setMember and
 * callMethod. Results are mostly compared as text, either one member reached by a path or a whole
 * tree written out by toString. The tests go from reading a parsed tree to writing it, parse
 * options and faults, editing, limits and garbage collection.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "player/avm1/Conversions.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/ScriptError.h"

namespace quindra::avm1 {
namespace {

// GoogleTest builds a new fixture for each test, so every test has its own Runtime. Changes to the
// global object or to a prototype, as in the ignoreWhite test, end with the test that made them.
class XmlBuiltinTest : public ::testing::Test {
protected:
  Value global(std::string_view name) { return runtime.getMember(Value::object(runtime.global()), name); }
  Value make(std::string_view className, std::initializer_list<Value> args) {
    const std::vector<Value> list(args);
    return Value::object(runtime.construct(global(className), list));
  }
  Value xml(const char* text) { return make("XML", {Value::string(text)}); }
  Value call(const Value& base, std::string_view method, std::initializer_list<Value> args = {}) {
    const std::vector<Value> list(args);
    return runtime.callMethod(base, method, list);
  }
  // Follows a path of member names: get(x, {"firstChild", "nodeName"}).
  std::string get(Value value, std::initializer_list<std::string_view> path) {
    // Each result becomes the base of the next step. The last one is turned into text, so an
    // expected "null" stands for a null value and "2" may be a number or a string.
    for (std::string_view name : path) value = runtime.getMember(value, name);
    return toString(runtime, value);
  }

  Runtime runtime;
};

TEST_F(XmlBuiltinTest, AParsedTreeReadsThroughItsNodeProperties) {
  // The comment between the two q elements must leave no node: the table expects two children, and
  // the first q's nextSibling to be the second q.
  const Value doc = xml("<quiz n=\"2\"><q a=\"7\">sette</q><!-- c --><q a=\"8\">otto</q></quiz>");
  struct Case {
    // The list only refers to an array. Brace-initializing the aggregate gives that array the
    // lifetime of cases, so the loop below can still read it; a constructor taking the list would
    // let the array die before the loop.
    std::initializer_list<std::string_view> path;
    const char* expected;
  };
  // The document reads as an element (type 1) with a null name and no parent. An element's text
  // sits in a child of type 3, so the element's own nodeValue is null. The links at both ends of a
  // sibling row are null too.
  const Case cases[] = {
      {{"status"}, "0"},
      {{"nodeType"}, "1"},
      {{"nodeName"}, "null"},
      {{"firstChild", "nodeName"}, "quiz"},
      {{"firstChild", "attributes", "n"}, "2"},
      {{"firstChild", "childNodes", "length"}, "2"},
      {{"firstChild", "firstChild", "firstChild", "nodeValue"}, "sette"},
      {{"firstChild", "firstChild", "firstChild", "nodeType"}, "3"},
      {{"firstChild", "firstChild", "firstChild", "nodeName"}, "null"},
      {{"firstChild", "firstChild", "nodeValue"}, "null"},
      {{"firstChild", "firstChild", "nextSibling", "attributes", "a"}, "8"},
      {{"firstChild", "lastChild", "previousSibling", "attributes", "a"}, "7"},
      {{"firstChild", "firstChild", "previousSibling"}, "null"},
      {{"firstChild", "lastChild", "nextSibling"}, "null"},
      {{"firstChild", "parentNode", "firstChild", "nodeName"}, "quiz"},
      {{"parentNode"}, "null"},
      {{"firstChild", "childNodes", "1", "firstChild", "nodeValue"}, "otto"},
  };
  for (const Case& c : cases) {
    std::string where;
    // Joins the path for the failure message: firstChild, nodeName becomes ".firstChild.nodeName".
    for (std::string_view name : c.path) where += "." + std::string(name);
    EXPECT_EQ(get(doc, c.path), c.expected) << where;
  }
}

TEST_F(XmlBuiltinTest, ToStringWritesElementsAttributesAndEscapedText) {
  struct Case {
    const char* source;
    const char* written;
  };
  // The written form is normalized rather than copied: an element without children becomes "<c
  // />", attribute values get double quotes, and CDATA comes back as ordinary escaped text.
  // Attribute order and the XML declaration are kept.
  const Case cases[] = {
      {"<a><b x=\"1\" y=\"2\">t</b><c></c></a>", "<a><b x=\"1\" y=\"2\">t</b><c /></a>"},
      {"<a>&lt;5 &amp; &gt;3</a>", "<a>&lt;5 &amp; &gt;3</a>"},
      {"<a v='&quot;q&quot;'/>", "<a v=\"&quot;q&quot;\" />"},
      {"<?xml version=\"1.0\"?><a/>", "<?xml version=\"1.0\"?><a />"},
      {"<a><![CDATA[<b>]]></a>", "<a>&lt;b&gt;</a>"},
  };
  for (const Case& c : cases) EXPECT_EQ(toString(runtime, xml(c.source)), c.written) << c.source;
}

TEST_F(XmlBuiltinTest, IgnoreWhiteIsReadFromTheDocumentOrItsPrototype) {
  // Element a holds a blank text, b and another blank text, so it has 3 children when white space
  // is kept and 1 when it is ignored.
  const char* spaced = "<a> <b/> </a>";
  EXPECT_EQ(get(xml(spaced), {"firstChild", "childNodes", "length"}), "3");
  const Value doc = make("XML", {});
  EXPECT_EQ(get(doc, {"status"}), "0");
  // The property has to be set before parseXML, since it decides which nodes that parse creates.
  // That is why this document is made empty and parsed in a separate step.
  runtime.setMember(doc, "ignoreWhite", Value::boolean(true));
  call(doc, "parseXML", {Value::string(spaced)});
  EXPECT_EQ(get(doc, {"firstChild", "childNodes", "length"}), "1");
  // A document given its text in the constructor is parsed before a script could set a property on
  // it, so here the setting can only come from the prototype.
  runtime.setMember(runtime.getMember(global("XML"), "prototype"), "ignoreWhite", Value::boolean(true));
  EXPECT_EQ(get(xml(spaced), {"firstChild", "childNodes", "length"}), "1");
}

TEST_F(XmlBuiltinTest, AParseFaultSetsTheStatusAndKeepsWhatCameBefore) {
  // The end tag of a arrives while b is still open. The status turns negative, but b, already
  // read, stays in the tree below a.
  const Value doc = xml("<a><b></a>");
  EXPECT_EQ(get(doc, {"status"}), "-10");
  EXPECT_EQ(get(doc, {"firstChild", "firstChild", "nodeName"}), "b");
  // Parsing again replaces the old nodes.
  call(doc, "parseXML", {Value::string("<c/>")});
  EXPECT_EQ(get(doc, {"status"}), "0");
  EXPECT_EQ(toString(runtime, doc), "<c />");
}

TEST_F(XmlBuiltinTest, NodesAreMadeMovedClonedAndRemoved) {
  const Value doc = xml("<list><x/></list>");
  const Value list = runtime.getMember(doc, "firstChild");
  // The new element has no place in the tree yet. Its attribute and text are added while it is
  // detached, and it shows in the document's text only after list.appendChild.
  const Value item = call(doc, "createElement", {Value::string("item")});
  runtime.setMember(runtime.getMember(item, "attributes"), "n", Value::number(1));
  call(item, "appendChild", {call(doc, "createTextNode", {Value::string("a<b")})});
  call(list, "appendChild", {item});
  EXPECT_EQ(toString(runtime, doc), "<list><x /><item n=\"1\">a&lt;b</item></list>");

  // Inserting a node that is already in the tree moves it.
  call(list, "insertBefore", {item, runtime.getMember(list, "firstChild")});
  EXPECT_EQ(toString(runtime, doc), "<list><item n=\"1\">a&lt;b</item><x /></list>");

  // A shallow clone keeps the name and attributes but leaves out the children; a deep one takes
  // the text along.
  const Value shallow = call(item, "cloneNode", {Value::boolean(false)});
  const Value deep = call(item, "cloneNode", {Value::boolean(true)});
  EXPECT_EQ(toString(runtime, shallow), "<item n=\"1\" />");
  EXPECT_EQ(toString(runtime, deep), "<item n=\"1\">a&lt;b</item>");
  EXPECT_EQ(get(deep, {"parentNode"}), "null");
  // A clone's attributes are its own.
  runtime.setMember(runtime.getMember(deep, "attributes"), "n", Value::number(2));
  EXPECT_EQ(get(item, {"attributes", "n"}), "1");

  call(item, "removeNode");
  EXPECT_EQ(toString(runtime, doc), "<list><x /></list>");
  // Removing a node unlinks it from its parent only: item still has its text child. The list's
  // first child is now x, which has none.
  EXPECT_EQ(toString(runtime, call(item, "hasChildNodes")), "true");
  EXPECT_EQ(toString(runtime, call(runtime.getMember(list, "firstChild"), "hasChildNodes")), "false");
}

TEST_F(XmlBuiltinTest, ANodeCannotBecomeItsOwnDescendant) {
  const Value doc = xml("<a><b/></a>");
  const Value a = runtime.getMember(doc, "firstChild");
  const Value b = runtime.getMember(a, "firstChild");
  // Tries a under its own child, a under itself, and a before b within b. None may throw or change
  // the tree, as a cycle would leave any walk down the children without an end.
  call(b, "appendChild", {a});
  call(a, "appendChild", {a});
  call(b, "insertBefore", {a, b});
  EXPECT_EQ(toString(runtime, doc), "<a><b /></a>");
}

TEST_F(XmlBuiltinTest, NodeNamesAndValuesAreAssignedAndLinksAreReadOnly) {
  const Value doc = xml("<a>t</a>");
  const Value a = runtime.getMember(doc, "firstChild");
  runtime.setMember(a, "nodeName", Value::string("b"));
  runtime.setMember(runtime.getMember(a, "firstChild"), "nodeValue", Value::number(5));
  // Assigning a link is ignored without an error: the text child is still there when the tree is
  // written. The number given to nodeValue above is written as "5".
  runtime.setMember(a, "firstChild", Value::null());
  runtime.setMember(a, "childNodes", Value::null());
  EXPECT_EQ(toString(runtime, doc), "<b>5</b>");
  // The first argument is the node type and the second its name or value: 1 with "e" makes an
  // element, 3 with "x&y" a text node, escaped when written.
  const Value made = make("XMLNode", {Value::number(1), Value::string("e")});
  EXPECT_EQ(toString(runtime, made), "<e />");
  EXPECT_EQ(toString(runtime, make("XMLNode", {Value::number(3), Value::string("x&y")})), "x&amp;y");
}

TEST_F(XmlBuiltinTest, TooDeepATreeEndsTheScriptRatherThanTheStack) {
  const Value doc = make("XML", {});
  Value parent = doc;
  // Each new element goes inside the one before, giving a chain 2000 levels deep. Building it must
  // not throw; only the operations below, which cover the whole depth, are expected to.
  for (int i = 0; i < 2000; ++i) {
    const Value child = call(doc, "createElement", {Value::string("n")});
    call(parent, "appendChild", {child});
    parent = child;
  }
  EXPECT_THROW(toString(runtime, doc), ScriptAbort);
  EXPECT_THROW(call(doc, "cloneNode", {Value::boolean(true)}), ScriptAbort);
}

TEST_F(XmlBuiltinTest, ParsedNodesSurviveACollection) {
  const Value doc = xml("<a><b>t</b></a>");
  // Makes the document reachable from the global object during the collection. The test holds no
  // value for a or b, so they have to survive through the document.
  runtime.setMember(Value::object(runtime.global()), "doc", doc);
  runtime.collectGarbage();
  EXPECT_EQ(toString(runtime, doc), "<a><b>t</b></a>");
  // Goes down to b and back up, so the parent link is checked as well as the child links.
  EXPECT_EQ(get(doc, {"firstChild", "firstChild", "parentNode", "nodeName"}), "a");
}

}  // namespace
}  // namespace quindra::avm1
