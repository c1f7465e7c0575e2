#include "player/avm1/Object.h"

#include "player/avm1/Heap.h"
#include "player/avm1/Runtime.h"

namespace quindra::avm1 {

std::optional<Value> Object::getOwn(Runtime&, std::string_view name) {
  if (const auto* slot = m_properties.find(name)) return slot->value;
  return std::nullopt;
}

bool Object::putOwn(Runtime&, std::string_view name, const Value& value) { return m_properties.set(name, value); }

bool Object::deleteOwn(Runtime&, std::string_view name) { return m_properties.erase(name); }

void Object::ownEnumerableNames(Runtime&, std::vector<std::string>& names) {
  auto own = m_properties.enumerableNames();
  names.insert(names.end(), own.begin(), own.end());
}

Value Object::call(Runtime&, const Value&, std::span<const Value>) { return Value::undefined(); }

Object* Object::construct(Runtime&, std::span<const Value>) { return nullptr; }

void Object::define(std::string_view name, Value value, std::uint8_t flags) {
  m_properties.define(name, std::move(value), flags);
}

void Object::watch(const Runtime& runtime, Watcher watcher) {
  unwatch(runtime, watcher.name);
  m_watchers.push_back(std::move(watcher));
}

bool Object::unwatch(const Runtime& runtime, std::string_view name) {
  return std::erase_if(m_watchers, [&](const Watcher& w) { return runtime.namesMatch(w.name, name); }) > 0;
}

void Object::traceReferences(Tracer& tracer) const {
  tracer.mark(m_prototype);
  m_properties.forEachValue([&tracer](const Value& value) { tracer.mark(value); });
  for (const Watcher& watcher : m_watchers) {
    tracer.mark(watcher.callback);
    tracer.mark(watcher.userData);
  }
  for (Object* implemented : m_interfaces) tracer.mark(implemented);
}

}  // namespace quindra::avm1
