#include "player/avm1/HostProxy.h"

#include "player/avm1/Heap.h"

namespace quindra::avm1 {

HostProxy::HostProxy(Object* prototype, std::weak_ptr<HostObject> host)
    : Object(prototype), m_host(std::move(host)) {
  if (const auto live = m_host.lock()) m_typeOf = live->typeOf();
}

// A variable found needs no hold on the host object, only the knowledge that it lives.
std::optional<Value> HostProxy::getOwn(Runtime& runtime, std::string_view name) {
  if (isExpired()) return std::nullopt;
  if (auto variable = Object::getOwn(runtime, name)) return variable;
  const auto live = m_host.lock();
  return live ? live->getMember(runtime, name) : std::nullopt;
}

bool HostProxy::putOwn(Runtime& runtime, std::string_view name, const Value& value) {
  const auto live = m_host.lock();
  if (!live) return true;
  if (live->setMember(runtime, name, value)) return true;
  return Object::putOwn(runtime, name, value);
}

bool HostProxy::deleteOwn(Runtime& runtime, std::string_view name) {
  return !isExpired() && Object::deleteOwn(runtime, name);
}

void HostProxy::ownEnumerableNames(Runtime& runtime, std::vector<std::string>& names) {
  const auto live = m_host.lock();
  if (!live) return;
  Object::ownEnumerableNames(runtime, names);
  live->memberNames(names);
}

std::optional<std::string> HostProxy::intrinsicString() const {
  const auto live = m_host.lock();
  return live ? live->displayString() : std::optional<std::string>("");
}

void HostProxy::traceReferences(Tracer& tracer) const {
  Object::traceReferences(tracer);
  if (const auto live = m_host.lock()) live->traceReferences(tracer);
}

}  // namespace quindra::avm1
