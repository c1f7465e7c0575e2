#include "player/avm1/ArrayObject.h"

#include <algorithm>
#include <charconv>

#include "player/avm1/Conversions.h"
#include "player/avm1/Heap.h"
#include "player/avm1/Runtime.h"

namespace quindra::avm1 {
namespace {

constexpr std::string_view kLength = "length";

}  // namespace

ArrayObject::ArrayObject(Object* prototype, std::vector<Value> elements)
    : Object(prototype), m_elements(std::move(elements)) {}

std::optional<std::size_t> ArrayObject::indexFromName(std::string_view name) {
  if (name.empty() || (name.size() > 1 && name[0] == '0')) return std::nullopt;
  std::size_t index = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
  if (ec != std::errc{} || end != name.data() + name.size()) return std::nullopt;
  return index;
}

void ArrayObject::resize(Runtime& runtime, std::size_t length) {
  if (length > m_elements.size()) runtime.spendBytes((length - m_elements.size()) * sizeof(Value));
  m_elements.resize(length);
}

std::optional<Value> ArrayObject::getOwn(Runtime& runtime, std::string_view name) {
  if (name == kLength) return Value::number(static_cast<double>(m_elements.size()));
  if (const auto index = indexFromName(name); index && *index < m_elements.size()) return m_elements[*index];
  return Object::getOwn(runtime, name);
}

bool ArrayObject::putOwn(Runtime& runtime, std::string_view name, const Value& value) {
  if (name == kLength) {
    resize(runtime, std::min<std::size_t>(toUint32(runtime, value), kMaxArrayLength));
    return true;
  }
  if (const auto index = indexFromName(name); index && *index < kMaxArrayLength) {
    if (*index >= m_elements.size()) resize(runtime, *index + 1);
    m_elements[*index] = value;
    return true;
  }
  return Object::putOwn(runtime, name, value);
}

bool ArrayObject::deleteOwn(Runtime& runtime, std::string_view name) {
  if (const auto index = indexFromName(name); index && *index < m_elements.size()) {
    m_elements[*index] = Value::undefined();
    return true;
  }
  return Object::deleteOwn(runtime, name);
}

void ArrayObject::ownEnumerableNames(Runtime& runtime, std::vector<std::string>& names) {
  for (std::size_t i = 0; i < m_elements.size(); ++i) names.push_back(std::to_string(i));
  Object::ownEnumerableNames(runtime, names);
}

void ArrayObject::traceReferences(Tracer& tracer) const {
  Object::traceReferences(tracer);
  for (const Value& element : m_elements) tracer.mark(element);
}

}  // namespace quindra::avm1
