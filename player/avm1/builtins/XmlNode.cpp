#include "player/avm1/builtins/XmlNode.h"

#include <algorithm>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/Heap.h"
#include "player/avm1/Runtime.h"

namespace quindra::avm1 {
namespace {

Value optionalText(const std::optional<std::string>& text) { return text ? Value::string(*text) : Value::null(); }

}  // namespace

bool XmlNode::contains(const XmlNode* other) const {
  for (const XmlNode* node = other; node; node = node->m_parent) {
    if (node == this) return true;
  }
  return false;
}

void XmlNode::insertChild(XmlNode* child, XmlNode* before) {
  child->removeFromParent();
  auto at = std::find(m_children.begin(), m_children.end(), before);
  m_children.insert(at, child);
  child->m_parent = this;
}

void XmlNode::removeFromParent() {
  if (!m_parent) return;
  auto& siblings = m_parent->m_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  m_parent = nullptr;
}

XmlNode* XmlNode::sibling(int step) const {
  if (!m_parent) return nullptr;
  const auto& siblings = m_parent->m_children;
  const auto at = std::find(siblings.begin(), siblings.end(), this);
  if (at == siblings.end()) return nullptr;
  const auto index = (at - siblings.begin()) + step;
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(siblings.size())) return nullptr;
  return siblings[static_cast<std::size_t>(index)];
}

std::optional<Value> XmlNode::getOwn(Runtime& runtime, std::string_view name) {
  if (name == "nodeType") return Value::number(static_cast<int>(m_kind));
  if (name == "nodeName") return optionalText(m_name);
  if (name == "nodeValue") return optionalText(m_value);
  if (name == "attributes") return Value::object(m_attributes);
  if (name == "parentNode") return Value::object(m_parent);
  if (name == "firstChild") return Value::object(m_children.empty() ? nullptr : m_children.front());
  if (name == "lastChild") return Value::object(m_children.empty() ? nullptr : m_children.back());
  if (name == "nextSibling") return Value::object(sibling(1));
  if (name == "previousSibling") return Value::object(sibling(-1));
  if (name == "childNodes") {
    if (!m_childNodes) m_childNodes = runtime.newArray();
    runtime.spendWork(m_children.size());
    auto& elements = m_childNodes->elements();
    elements.assign(m_children.size(), Value());
    std::transform(m_children.begin(), m_children.end(), elements.begin(),
                   [](XmlNode* child) { return Value::object(child); });
    return Value::object(m_childNodes);
  }
  return Object::getOwn(runtime, name);
}

bool XmlNode::putOwn(Runtime& runtime, std::string_view name, const Value& value) {
  if (name == "nodeName" || name == "nodeValue") {
    std::optional<std::string> text;
    if (!value.isNullish()) text = toString(runtime, value);
    (name == "nodeName" ? m_name : m_value) = std::move(text);
    return true;
  }
  if (name == "attributes") {
    if (Object* object = value.objectOrNull()) m_attributes = object;
    return true;
  }
  if (name == "nodeType" || name == "parentNode" || name == "firstChild" || name == "lastChild" ||
      name == "nextSibling" || name == "previousSibling" || name == "childNodes") {
    return false;
  }
  return Object::putOwn(runtime, name, value);
}

void XmlNode::traceReferences(Tracer& tracer) const {
  Object::traceReferences(tracer);
  tracer.mark(m_attributes);
  tracer.mark(m_parent);
  tracer.mark(m_childNodes);
  for (XmlNode* child : m_children) tracer.mark(child);
}

}  // namespace quindra::avm1
