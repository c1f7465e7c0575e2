#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "player/avm1/PropertyMap.h"
#include "player/avm1/Value.h"

namespace quindra::avm1 {

class Runtime;
class Tracer;

// An ActionScript object: own properties and a prototype (__proto__). Subclasses change how
// own properties are read and written (arrays, host objects) or make the object callable
// (functions). Objects live in the Heap, which alone creates and frees them.
class Object {
public:
  explicit Object(Object* prototype) : m_prototype(prototype) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Object* prototype() const { return m_prototype; }
  void setPrototype(Object* prototype) {
    m_prototype = prototype;
    PropertyMap::noteChainChanged();
  }
  // The ASSetPropFlags bits of __proto__, which is no property of the map: hidden from
  // for..in until a script clears kDontEnum.
  std::uint8_t prototypeFlags() const { return m_prototypeFlags; }
  void setPrototypeFlags(std::uint8_t flags) { m_prototypeFlags = flags; }

  // The own property of that name, or nullopt when there is none (the lookup then goes on
  // along the prototype chain).
  virtual std::optional<Value> getOwn(Runtime& runtime, std::string_view name);
  // Assigns an own property; false when it is read-only.
  virtual bool putOwn(Runtime& runtime, std::string_view name, const Value& value);
  // False when there is no such own property or it may not be deleted.
  virtual bool deleteOwn(Runtime& runtime, std::string_view name);
  // Own names that for..in lists.
  virtual void ownEnumerableNames(Runtime& runtime, std::vector<std::string>& names);

  // What typeof answers: "object", "function", "movieclip".
  virtual std::string_view typeOf() const { return "object"; }
  virtual bool isCallable() const { return false; }
  // Runs the object as a function. Only callable objects do anything.
  virtual Value call(Runtime& runtime, const Value& thisValue, std::span<const Value> args);
  // Built-in constructors that make their own kind of object (Array) return it here;
  // nullptr lets `new` make a plain object and call the function on it.
  virtual Object* construct(Runtime& runtime, std::span<const Value> args);
  // A string the object converts to whatever its methods say (functions, movie clips).
  virtual std::optional<std::string> intrinsicString() const { return std::nullopt; }
  // The primitive a Number, String or Boolean object wraps.
  virtual std::optional<Value> wrappedPrimitive() const { return std::nullopt; }

  // The prototypes of the interfaces a class declared it implements, held by its own
  // prototype: instanceof answers true for them too.
  const std::vector<Object*>& interfaces() const { return m_interfaces; }
  void setInterfaces(std::vector<Object*> interfaces) { m_interfaces = std::move(interfaces); }

  PropertyMap& properties() { return m_properties; }
  const PropertyMap& properties() const { return m_properties; }
  // Shortcut for built-ins: methods and constants are hidden from for..in by default.
  void define(std::string_view name, Value value, std::uint8_t flags = kDontEnum);

  // watch(): the function an assignment to the name runs first, whose result is stored.
  struct Watcher {
    std::string name;
    Value callback;
    Value userData;
  };
  const std::vector<Watcher>& watchers() const { return m_watchers; }
  // Replaces any watcher of the same name (names compared by namesMatch's rule).
  void watch(const Runtime& runtime, Watcher watcher);
  // False when the name had no watcher.
  bool unwatch(const Runtime& runtime, std::string_view name);

  // Marks everything this object refers to; subclasses add what they hold.
  virtual void traceReferences(Tracer& tracer) const;

private:
  friend class Heap;
  friend class Tracer;

  Object* m_prototype;
  std::uint8_t m_prototypeFlags = kDontEnum;
  PropertyMap m_properties;
  std::vector<Watcher> m_watchers;
  std::vector<Object*> m_interfaces;
  bool m_marked = false;
};

}  // namespace quindra::avm1
