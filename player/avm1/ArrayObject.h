#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "player/avm1/Object.h"

namespace quindra::avm1 {

// Elements beyond this index are kept as ordinary named properties and a longer length
// is cut to it, so that `a[4e9] = 1` or `a.length = 4e9` cannot exhaust memory.
inline constexpr std::size_t kMaxArrayLength = std::size_t{1} << 20;

// An Array: dense elements behind the index names "0", "1" ... and a live `length`.
class ArrayObject : public Object {
public:
  ArrayObject(Object* prototype, std::vector<Value> elements = {});

  std::vector<Value>& elements() { return m_elements; }
  const std::vector<Value>& elements() const { return m_elements; }
  // Grows with undefined elements, counted against the run's bytes first, or shrinks;
  // length is at most kMaxArrayLength.
  void resize(Runtime& runtime, std::size_t length);

  std::optional<Value> getOwn(Runtime& runtime, std::string_view name) override;
  bool putOwn(Runtime& runtime, std::string_view name, const Value& value) override;
  bool deleteOwn(Runtime& runtime, std::string_view name) override;
  void ownEnumerableNames(Runtime& runtime, std::vector<std::string>& names) override;
  void traceReferences(Tracer& tracer) const override;

  // The element index a property name stands for ("0", "17"; not "01" or "-1").
  static std::optional<std::size_t> indexFromName(std::string_view name);

private:
  std::vector<Value> m_elements;
};

}  // namespace quindra::avm1
