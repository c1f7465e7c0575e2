#include <string>
#include <vector>

#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/ScriptError.h"
#include "player/avm1/builtins/Builtins.h"
#include "player/avm1/builtins/XmlNode.h"
#include "player/avm1/builtins/XmlParser.h"

namespace quindra::avm1 {
namespace {

// Trees built by appendChild can be deeper than any parse makes; writing or copying one
// deeper than this ends the script instead of exhausting the stack.
constexpr std::size_t kMaxWalkDepth = 1024;
constexpr std::string_view kDefaultContentType = "application/x-www-form-urlencoded";

XmlNode* nodeOf(const Value& value) { return dynamic_cast<XmlNode*>(value.objectOrNull()); }

void checkDepth(std::size_t depth) {
  if (depth > kMaxWalkDepth) {
    throw ScriptAbort({ScriptErrorKind::ResourceLimit, "an XML tree nested deeper than " + std::to_string(kMaxWalkDepth), 0});
  }
}

// The prototypes every node made here gets; kept as roots, since a script may replace the
// globals that hold them.
struct XmlPrototypes {
  Object* node = nullptr;
  Object* document = nullptr;
};

XmlNode* makeNode(Runtime& runtime, Object* prototype, XmlNode::Kind kind) {
  return runtime.make<XmlNode>(prototype, kind, runtime.newObject());
}

void writeNode(Runtime& runtime, const XmlNode& node, std::string& out, std::size_t depth) {
  checkDepth(depth);
  runtime.spendWork(1);
  const std::size_t before = out.size();
  if (node.kind() == XmlNode::Kind::Text) {
    out += escapeXml(node.value().value_or(""));
  } else {
    if (node.name()) {
      out += '<';
      out += *node.name();
      std::vector<std::string> names;
      node.attributes()->ownEnumerableNames(runtime, names);
      for (const std::string& name : names) {
        const Value value = node.attributes()->getOwn(runtime, name).value_or(Value());
        out += ' ' + name + "=\"" + escapeXml(toString(runtime, value)) + '"';
      }
      if (node.children().empty()) {
        out += " />";
        return;
      }
      out += '>';
    }
    // Copy first: converting an attribute above may have run a script that changed the tree.
    const std::vector<XmlNode*> children = node.children();
    for (const XmlNode* child : children) writeNode(runtime, *child, out, depth + 1);
    if (node.name()) out += "</" + *node.name() + '>';
  }
  runtime.checkStringLength(out.size());
  runtime.spendBytes(out.size() - before);
}

XmlNode* cloneNode(Runtime& runtime, const XmlNode& node, bool deep, std::size_t depth) {
  checkDepth(depth);
  XmlNode* copy = makeNode(runtime, node.prototype(), node.kind());
  copy->setName(node.name());
  copy->setValue(node.value());
  std::vector<std::string> names;
  node.attributes()->ownEnumerableNames(runtime, names);
  for (const std::string& name : names) {
    copy->attributes()->putOwn(runtime, name, node.attributes()->getOwn(runtime, name).value_or(Value()));
  }
  if (deep) {
    const std::vector<XmlNode*> children = node.children();
    for (const XmlNode* child : children) copy->insertChild(cloneNode(runtime, *child, true, depth + 1));
  }
  return copy;
}

void buildChildren(Runtime& runtime, const XmlPrototypes& prototypes, const XmlParsedNode& parsed, XmlNode& into) {
  for (const auto& child : parsed.children) {
    XmlNode* node = makeNode(runtime, prototypes.node, child->isElement ? XmlNode::Kind::Element : XmlNode::Kind::Text);
    if (child->isElement) {
      node->setName(child->name);
      for (const auto& [name, value] : child->attributes) node->attributes()->putOwn(runtime, name, Value::string(value));
      buildChildren(runtime, prototypes, *child, *node);
    } else {
      node->setValue(child->value);
    }
    into.insertChild(node);
  }
}

void parseInto(Runtime& runtime, const XmlPrototypes& prototypes, XmlNode& document, const std::string& text) {
  runtime.spendWork(text.size());
  while (!document.children().empty()) document.children().back()->removeFromParent();
  XmlParseOptions options;
  options.ignoreWhite = toBoolean(runtime.getMember(Value::object(&document), "ignoreWhite"));
  const XmlParseResult result = parseXml(text, options);
  buildChildren(runtime, prototypes, result.root, document);
  const Value self = Value::object(&document);
  runtime.setMember(self, "status", Value::number(static_cast<int>(result.status)));
  if (!result.xmlDecl.empty()) runtime.setMember(self, "xmlDecl", Value::string(result.xmlDecl));
  if (!result.docTypeDecl.empty()) runtime.setMember(self, "docTypeDecl", Value::string(result.docTypeDecl));
}

std::string documentText(Runtime& runtime, const XmlPrototypes& prototypes, XmlNode& node) {
  std::string out;
  const Value self = Value::object(&node);
  // Only a document carries a declaration and a DOCTYPE before its nodes.
  if (runtime.inheritsFrom(&node, prototypes.document)) {
    for (std::string_view header : {"xmlDecl", "docTypeDecl"}) {
      const Value value = runtime.getMember(self, header);
      if (!value.isNullish()) out += toString(runtime, value);
    }
  }
  writeNode(runtime, node, out, 0);
  return out;
}

Value doNothingFalse(Runtime&, const Value&, std::span<const Value>) { return Value::boolean(false); }
Value doNothing(Runtime&, const Value&, std::span<const Value>) { return Value::undefined(); }

}  // namespace

void installXmlBuiltins(Runtime& runtime) {
  XmlPrototypes prototypes;
  prototypes.node = runtime.newObject();
  prototypes.document = runtime.make<Object>(prototypes.node);
  runtime.addRoot(prototypes.node);
  runtime.addRoot(prototypes.document);

  const NativeMethod nodeMethods[] = {
      {"toString", [prototypes](Runtime& rt, const Value& self, std::span<const Value>) {
        XmlNode* node = nodeOf(self);
        return node ? Value::string(documentText(rt, prototypes, *node)) : Value::string("");
      }},
      {"appendChild", [](Runtime&, const Value& self, std::span<const Value> args) {
        XmlNode* node = nodeOf(self);
        XmlNode* child = nodeOf(argumentAt(args, 0));
        if (node && child && !child->contains(node)) node->insertChild(child);
        return Value::undefined();
      }},
      {"insertBefore", [](Runtime&, const Value& self, std::span<const Value> args) {
        XmlNode* node = nodeOf(self);
        XmlNode* child = nodeOf(argumentAt(args, 0));
        XmlNode* before = nodeOf(argumentAt(args, 1));
        if (node && child && before && before->parent() == node && child != before && !child->contains(node)) {
          node->insertChild(child, before);
        }
        return Value::undefined();
      }},
      {"removeNode", [](Runtime&, const Value& self, std::span<const Value>) {
        if (XmlNode* node = nodeOf(self)) node->removeFromParent();
        return Value::undefined();
      }},
      {"cloneNode", [](Runtime& rt, const Value& self, std::span<const Value> args) {
        XmlNode* node = nodeOf(self);
        return node ? Value::object(cloneNode(rt, *node, toBoolean(argumentAt(args, 0)), 0)) : Value::undefined();
      }},
      {"hasChildNodes", [](Runtime&, const Value& self, std::span<const Value>) {
        XmlNode* node = nodeOf(self);
        return Value::boolean(node && !node->children().empty());
      }},
  };
  installClass(runtime, {.name = "XMLNode",
                         .prototype = prototypes.node,
                         .call = doNothing,
                         .construct = [prototypes](Runtime& rt, std::span<const Value> args) -> Object* {
                           const bool element = toNumber(rt, argumentAt(args, 0)) == static_cast<int>(XmlNode::Kind::Element);
                           XmlNode* node = makeNode(rt, prototypes.node, element ? XmlNode::Kind::Element : XmlNode::Kind::Text);
                           const std::string text = toString(rt, argumentAt(args, 1));
                           if (element) node->setName(text);
                           else node->setValue(text);
                           return node;
                         },
                         .methods = nodeMethods});

  const NativeMethod documentMethods[] = {
      {"parseXML", [prototypes](Runtime& rt, const Value& self, std::span<const Value> args) {
        if (XmlNode* node = nodeOf(self)) parseInto(rt, prototypes, *node, toString(rt, argumentAt(args, 0)));
        return Value::undefined();
      }},
      {"createElement", [prototypes](Runtime& rt, const Value&, std::span<const Value> args) {
        XmlNode* node = makeNode(rt, prototypes.node, XmlNode::Kind::Element);
        node->setName(toString(rt, argumentAt(args, 0)));
        return Value::object(node);
      }},
      {"createTextNode", [prototypes](Runtime& rt, const Value&, std::span<const Value> args) {
        XmlNode* node = makeNode(rt, prototypes.node, XmlNode::Kind::Text);
        node->setValue(toString(rt, argumentAt(args, 0)));
        return Value::object(node);
      }},
      // No network: loading fails at once and nothing is sent.
      {"load", doNothingFalse},
      {"send", doNothingFalse},
      {"sendAndLoad", doNothingFalse},
      {"addRequestHeader", doNothing},
      {"getBytesLoaded", doNothing},
      {"getBytesTotal", doNothing},
  };
  const NativeConstant documentConstants[] = {
      {"ignoreWhite", Value::boolean(false), kDontEnum},
      {"contentType", Value::string(std::string(kDefaultContentType)), kDontEnum},
  };
  installClass(runtime, {.name = "XML",
                         .prototype = prototypes.document,
                         .call = doNothing,
                         .construct = [prototypes](Runtime& rt, std::span<const Value> args) -> Object* {
                           XmlNode* document = makeNode(rt, prototypes.document, XmlNode::Kind::Element);
                           document->putOwn(rt, "status", Value::number(static_cast<int>(XmlStatus::Ok)));
                           if (!argumentAt(args, 0).isNullish()) {
                             parseInto(rt, prototypes, *document, toString(rt, args[0]));
                           }
                           return document;
                         },
                         .methods = documentMethods});
  defineConstants(prototypes.document, documentConstants);
}

}  // namespace quindra::avm1
