#pragma once

#include "player/avm1/Object.h"

namespace quindra::avm1 {

// What `super` names inside a function of a class: member reads begin at the prototype
// above the function's home (the prototype it was reached through) and their methods run
// on the function's own `this`; calling it runs the base class constructor, which Extends
// left on the home as __constructor__.
class SuperObject final : public Object {
public:
  SuperObject(Value thisValue, Object* home) : Object(nullptr), m_this(std::move(thisValue)), m_home(home) {}

  // The home of a function not called through super: the first prototype of thisValue's
  // chain that holds it as a member, else thisValue's own prototype.
  static Object* homeOf(const Value& thisValue, const Object* function);

  const Value& thisValue() const { return m_this; }
  // The prototype holding the member of that name, from the base prototype up; null when
  // none does. A method called through super has it as its home.
  Object* holderOf(Runtime& runtime, std::string_view name) const;

  std::optional<Value> getOwn(Runtime& runtime, std::string_view name) override;
  bool putOwn(Runtime& runtime, std::string_view name, const Value& value) override;
  void ownEnumerableNames(Runtime& runtime, std::vector<std::string>& names) override;
  bool isCallable() const override { return true; }
  Value call(Runtime& runtime, const Value& thisValue, std::span<const Value> args) override;
  void traceReferences(Tracer& tracer) const override;

private:
  Object* basePrototype() const { return m_home ? m_home->prototype() : nullptr; }

  Value m_this;
  Object* m_home;
};

}  // namespace quindra::avm1
