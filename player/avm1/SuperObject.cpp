#include "player/avm1/SuperObject.h"

#include "player/avm1/Heap.h"
#include "player/avm1/Runtime.h"

namespace quindra::avm1 {
namespace {

constexpr std::string_view kHiddenConstructor = "__constructor__";
constexpr std::size_t kMaxHolderHops = 256;

}  // namespace

Object* SuperObject::homeOf(const Value& thisValue, const Object* function) {
  Object* self = thisValue.objectOrNull();
  if (!self) return nullptr;
  std::size_t hops = 0;
  for (Object* object = self->prototype(); object && hops < kMaxHolderHops; object = object->prototype(), ++hops) {
    bool holds = false;
    object->properties().forEachValue([&](const Value& value) { holds = holds || value.objectOrNull() == function; });
    if (holds) return object;
  }
  return self->prototype();
}

Object* SuperObject::holderOf(Runtime& runtime, std::string_view name) const {
  std::size_t hops = 0;
  for (Object* object = basePrototype(); object && hops < kMaxHolderHops; object = object->prototype(), ++hops) {
    if (object->getOwn(runtime, name)) return object;
  }
  return nullptr;
}

std::optional<Value> SuperObject::getOwn(Runtime& runtime, std::string_view name) {
  Object* base = basePrototype();
  if (!base) return std::nullopt;
  return runtime.findMember(base, name, m_this);
}

bool SuperObject::putOwn(Runtime&, std::string_view, const Value&) { return false; }

void SuperObject::ownEnumerableNames(Runtime&, std::vector<std::string>&) {}

Value SuperObject::call(Runtime& runtime, const Value&, std::span<const Value> args) {
  if (!m_home) return Value::undefined();
  const Value constructor = runtime.findMember(m_home, kHiddenConstructor).value_or(Value::undefined());
  return runtime.callWithSuperHome(constructor, m_this, args, basePrototype());
}

void SuperObject::traceReferences(Tracer& tracer) const {
  Object::traceReferences(tracer);
  tracer.mark(m_this);
  tracer.mark(m_home);
}

}  // namespace quindra::avm1
