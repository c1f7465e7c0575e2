// A property map's write listener against its write stamp: every write that moves the stamp
// is heard, nothing else is, and the map's end is.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "player/avm1/PropertyMap.h"

namespace quindra::avm1 {
namespace {

class CountingListener final : public PropertyMap::WriteListener {
public:
  void mapWritten(const PropertyMap& map) override { written.push_back(&map); }
  void mapEnded(const PropertyMap& map) override { ended.push_back(reinterpret_cast<std::uintptr_t>(&map)); }

  std::vector<const PropertyMap*> written;
  std::vector<std::uintptr_t> ended;  // the addresses of maps gone
};

TEST(PropertyMapTest, TheListenerHearsOfEveryWriteThatMovesTheStampAndOfNoOther) {
  struct Case {
    const char* what;
    std::function<void(PropertyMap&)> operation;
  };
  const Case cases[] = {
      {"a new name", [](PropertyMap& map) { map.set("fresh", Value::number(1)); }},
      {"a name overwritten", [](PropertyMap& map) { map.set("x", Value::number(2)); }},
      {"a read-only name left", [](PropertyMap& map) { map.set("fixed", Value::number(2)); }},
      {"a name defined", [](PropertyMap& map) { map.define("x", Value::number(3), kDontEnum); }},
      {"an accessor defined", [](PropertyMap& map) { map.defineAccessor("x", {}); }},
      {"a name erased", [](PropertyMap& map) { map.erase("x"); }},
      {"a missing name erased", [](PropertyMap& map) { map.erase("missing"); }},
      {"names folded", [](PropertyMap& map) { map.setCaseSensitive(false); }},
      {"names kept sensitive", [](PropertyMap& map) { map.setCaseSensitive(true); }},
      {"a name read", [](PropertyMap& map) { static_cast<void>(map.find("x")); }},
  };
  for (const Case& c : cases) {
    PropertyMap map;
    map.set("x", Value::number(1));
    map.define("fixed", Value::number(1), kReadOnly);
    CountingListener listener;
    map.setWriteListener(&listener);
    const std::uint64_t before = map.writeStamp();
    c.operation(map);
    const bool moved = map.writeStamp() != before;
    EXPECT_EQ(listener.written, moved ? std::vector<const PropertyMap*>{&map} : std::vector<const PropertyMap*>{})
        << c.what;
    map.setWriteListener(nullptr);
  }
}

TEST(PropertyMapTest, TheListenerHearsOfTheMapsEndAndAnUnsetOneOfNothing) {
  CountingListener listener;
  auto map = std::make_unique<PropertyMap>();
  const auto address = reinterpret_cast<std::uintptr_t>(map.get());
  map->setWriteListener(&listener);
  map.reset();
  EXPECT_EQ(listener.ended, std::vector<std::uintptr_t>{address});

  PropertyMap unheard;
  unheard.setWriteListener(&listener);
  unheard.setWriteListener(nullptr);
  unheard.set("x", Value::number(1));
  EXPECT_TRUE(listener.written.empty());
}

}  // namespace
}  // namespace quindra::avm1
