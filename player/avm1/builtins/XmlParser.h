// XML text to a plain tree, as the player's XML object reads it: elements with their
// attributes in order, text with entities decoded, CDATA as text, comments dropped, the
// declaration and DOCTYPE kept as written. A fault stops the parse with a status code and
// keeps what was read before it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quindra::avm1 {

// The status codes of XML.status.
enum class XmlStatus : int {
  Ok = 0,
  UnterminatedCdata = -2,
  UnterminatedDeclaration = -3,
  UnterminatedDoctype = -4,
  UnterminatedComment = -5,
  MalformedElement = -6,
  OutOfMemory = -7,
  UnterminatedAttribute = -8,
  MissingEndTag = -9,
  UnmatchedEndTag = -10,
};

struct XmlParsedNode {
  bool isElement = false;
  std::string name;   // elements
  std::string value;  // text
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<std::unique_ptr<XmlParsedNode>> children;
};

struct XmlParseResult {
  XmlStatus status = XmlStatus::Ok;
  XmlParsedNode root;  // the document: an element without a name
  std::string xmlDecl;     // "<?xml ...?>" as written, the last one seen
  std::string docTypeDecl; // "<!DOCTYPE ...>" as written
};

struct XmlParseOptions {
  bool ignoreWhite = false;  // drop text nodes that are only white space
  std::size_t maxNodes = 100'000;
  std::size_t maxDepth = 256;
};

XmlParseResult parseXml(std::string_view text, const XmlParseOptions& options = {});

// Text and attribute values written back: & < > " ' as entities.
std::string escapeXml(std::string_view text);

}  // namespace quindra::avm1
