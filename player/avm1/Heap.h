#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "player/avm1/Object.h"

namespace quindra::avm1 {

// Marks objects as reachable during a collection. Marking is iterative, so long chains of
// objects do not deepen the C++ stack.
class Tracer {
public:
  void mark(Object* object);
  void mark(const Value& value);

private:
  friend class Heap;
  std::vector<Object*> m_pending;
};

// Owns every script object. Objects refer to each other by plain pointers, cycles
// included; a mark-and-sweep collection frees those the roots no longer reach.
class Heap {
public:
  Heap() = default;
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;

  template <typename T, typename... Args>
  T* make(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    raw->properties().setCaseSensitive(m_caseSensitiveNames);
    m_objects.push_back(std::move(object));
    return raw;
  }

  // How the property names of every object, those made from now on too, match.
  void setCaseSensitiveNames(bool sensitive);

  std::size_t objectCount() const { return m_objects.size(); }
  // Frees every object that traceRoots does not reach. Only call it while no script runs:
  // the C++ stack of a running script holds pointers the tracer cannot see.
  void collect(const std::function<void(Tracer&)>& traceRoots);

private:
  std::vector<std::unique_ptr<Object>> m_objects;
  bool m_caseSensitiveNames = true;
};

}  // namespace quindra::avm1
