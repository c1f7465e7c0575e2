#include "player/avm1/Heap.h"

#include <algorithm>

namespace quindra::avm1 {

void Tracer::mark(Object* object) {
  if (object && !object->m_marked) {
    object->m_marked = true;
    m_pending.push_back(object);
  }
}

void Tracer::mark(const Value& value) { mark(value.objectOrNull()); }

void Heap::setCaseSensitiveNames(bool sensitive) {
  m_caseSensitiveNames = sensitive;
  for (const auto& object : m_objects) object->properties().setCaseSensitive(sensitive);
}

void Heap::collect(const std::function<void(Tracer&)>& traceRoots) {
  Tracer tracer;
  traceRoots(tracer);
  while (!tracer.m_pending.empty()) {
    Object* object = tracer.m_pending.back();
    tracer.m_pending.pop_back();
    object->traceReferences(tracer);
  }
  const auto dead = std::partition(m_objects.begin(), m_objects.end(),
                                   [](const std::unique_ptr<Object>& object) { return object->m_marked; });
  m_objects.erase(dead, m_objects.end());
  for (auto& object : m_objects) object->m_marked = false;
}

}  // namespace quindra::avm1
