// One node of a script's XML tree: an element (with a name, attributes and children) or a
// text node (with a value). Its links read as the properties firstChild, childNodes,
// parentNode and the rest; only nodeName, nodeValue and attributes may be assigned.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/avm1/Object.h"

namespace quindra::avm1 {

class ArrayObject;

class XmlNode : public Object {
public:
  enum class Kind : int { Element = 1, Text = 3 };

  XmlNode(Object* prototype, Kind kind, Object* attributes) : Object(prototype), m_kind(kind), m_attributes(attributes) {}

  Kind kind() const { return m_kind; }
  const std::optional<std::string>& name() const { return m_name; }
  void setName(std::optional<std::string> name) { m_name = std::move(name); }
  const std::optional<std::string>& value() const { return m_value; }
  void setValue(std::optional<std::string> value) { m_value = std::move(value); }
  Object* attributes() const { return m_attributes; }
  XmlNode* parent() const { return m_parent; }
  const std::vector<XmlNode*>& children() const { return m_children; }

  // Whether this node is other or holds it somewhere below.
  bool contains(const XmlNode* other) const;
  // Moves child here (out of any other parent) before the given child, or last.
  void insertChild(XmlNode* child, XmlNode* before = nullptr);
  void removeFromParent();

  std::optional<Value> getOwn(Runtime& runtime, std::string_view name) override;
  bool putOwn(Runtime& runtime, std::string_view name, const Value& value) override;
  void traceReferences(Tracer& tracer) const override;

private:
  XmlNode* sibling(int step) const;

  Kind m_kind;
  std::optional<std::string> m_name;
  std::optional<std::string> m_value;
  Object* m_attributes;
  XmlNode* m_parent = nullptr;
  std::vector<XmlNode*> m_children;
  ArrayObject* m_childNodes = nullptr;  // made on first use, refreshed on each read
};

}  // namespace quindra::avm1
