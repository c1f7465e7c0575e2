#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "player/avm1/Value.h"

namespace quindra::avm1 {

// The ASSetPropFlags bits of a property.
enum PropertyFlags : std::uint8_t {
  kNoFlags = 0,
  kDontEnum = 1,
  kDontDelete = 2,
  kReadOnly = 4,
};

// Named properties of one object. Names are case-sensitive, as in SWF 7, or matched
// without regard to ASCII case, as before; a property keeps the spelling it was first
// assigned with. Enumeration follows the order of first assignment.
class PropertyMap {
public:
  PropertyMap() : m_slots(0, NameHash{false}, NameEqual{false}) {}
  ~PropertyMap() {
    if (m_listener) m_listener->mapEnded(*this);
  }
  // A listener knows maps by their addresses.
  PropertyMap(const PropertyMap&) = delete;
  PropertyMap& operator=(const PropertyMap&) = delete;

  bool caseSensitive() const { return !m_foldCase; }
  // Switches the way names match. When names that differed only in case become one, the
  // one assigned first stays.
  void setCaseSensitive(bool sensitive);

  // The functions of a property made with addProperty: reading calls the getter, writing
  // the setter (a property without a setter ignores writes).
  struct Accessor {
    Value getter;
    Value setter;
  };
  struct Slot {
    Value value;
    std::uint8_t flags = kNoFlags;
    std::uint64_t order = 0;
    std::shared_ptr<const Accessor> accessor;  // null for a plain value
  };

  const Slot* find(std::string_view name) const;
  Slot* find(std::string_view name);
  // Creates or overwrites the property; false (and nothing changed) when it is read-only.
  bool set(std::string_view name, Value value);
  // Creates or replaces the property with these flags, read-only or not.
  void define(std::string_view name, Value value, std::uint8_t flags);
  // Creates or replaces the property with an accessor, keeping a replaced one's flags.
  void defineAccessor(std::string_view name, Accessor accessor);
  // Whether any property has an accessor: member reads look for one only then.
  bool hasAccessors() const { return m_accessorCount > 0; }
  // False when there is no such property or it may not be deleted.
  bool erase(std::string_view name);
  // Every name, hidden or not, in enumeration order.
  std::vector<std::string> allNames() const;
  std::size_t size() const { return m_slots.size(); }

  // A count that moves on whenever a map anywhere gains a name or changes how names match,
  // and with noteChainChanged: while it stands, no object's own or inherited names grew, so
  // what was found absent before still is. Taking a name away does not move it.
  static std::uint64_t namesAddedVersion() { return s_namesAdded.load(std::memory_order_relaxed); }
  // Tells the count that an object's prototype chain changed, which changes its inherited names.
  static void noteChainChanged() { noteNamesAdded(); }

  // The map's contents as a number no other contents of any map share, moved on by every
  // write (0 for a map never written): while it stands, what was read from the map holds.
  std::uint64_t writeStamp() const { return m_writeStamp; }

  // Hears of every write that moves a map's stamp, so that whoever keeps what it read from
  // many maps need not ask each of them again, and of the map's end. It only takes note: the
  // map may be in the middle of the write.
  class WriteListener {
  public:
    virtual void mapWritten(const PropertyMap& map) = 0;
    virtual void mapEnded(const PropertyMap& map) = 0;

  protected:
    ~WriteListener() = default;
  };
  // One listener at a time; nullptr for none.
  void setWriteListener(WriteListener* listener) { m_listener = listener; }
  WriteListener* writeListener() const { return m_listener; }

  // Names without kDontEnum, in enumeration order.
  std::vector<std::string> enumerableNames() const;
  template <typename F>
  void forEachValue(F&& visit) const {
    for (const auto& [name, slot] : m_slots) {
      visit(slot.value);
      if (slot.accessor) {
        visit(slot.accessor->getter);
        visit(slot.accessor->setter);
      }
    }
  }

private:
  struct NameHash {
    using is_transparent = void;
    bool foldCase;
    std::size_t operator()(std::string_view name) const;
  };
  struct NameEqual {
    using is_transparent = void;
    bool foldCase;
    bool operator()(std::string_view a, std::string_view b) const;
  };

  static void noteNamesAdded() { s_namesAdded.fetch_add(1, std::memory_order_relaxed); }
  void noteWritten() {
    m_writeStamp = s_writes.fetch_add(1, std::memory_order_relaxed) + 1;
    if (m_listener) m_listener->mapWritten(*this);
  }
  // Shared by every player in the process, so no other thread's player can mistake a change
  // of this one's names for none: players on other threads only make it move more often.
  static inline std::atomic<std::uint64_t> s_namesAdded{0};
  static inline std::atomic<std::uint64_t> s_writes{0};

  std::unordered_map<std::string, Slot, NameHash, NameEqual> m_slots;
  std::uint64_t m_nextOrder = 0;
  std::size_t m_accessorCount = 0;
  std::uint64_t m_writeStamp = 0;
  WriteListener* m_listener = nullptr;
  bool m_foldCase = false;
};

}  // namespace quindra::avm1
