#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "player/avm1/Runtime.h"
#include "player/engine/HostPropertyTable.h"

namespace quindra::engine {
namespace {

avm1::Value none(const HostPropertyContext&) { return avm1::Value::undefined(); }

// Two names that differ only in case, and one far longer than the others.
const std::array kProperties = {
    HostProperty{"_alpha", none, nullptr},
    HostProperty{"useHandCursor", none, nullptr},
    HostProperty{"Twice", none, nullptr},
    HostProperty{"twice", none, nullptr},
    HostProperty{"aVeryLongPropertyNameOfFortyCharactersXY", none, nullptr},
};

TEST(HostPropertyTableTest, FindsTheFirstPropertyOfANameByTheVersionsRules) {
  const HostPropertyTable table(kProperties);
  constexpr int kNone = -1;
  const struct {
    std::uint8_t swfVersion;
    std::string_view name;
    int index;
  } cases[] = {
      {7, "_alpha", 0},
      {7, "_ALPHA", kNone},
      {7, "useHandCursor", 1},
      {7, "usehandcursor", kNone},
      {7, "Twice", 2},
      {7, "twice", 3},
      {7, "TWICE", kNone},
      {7, "aVeryLongPropertyNameOfFortyCharactersXY", 4},
      {7, "averylongpropertynameoffortycharactersxy", kNone},
      {7, "rowTxt", kNone},
      {7, "", kNone},
      {7, "_alphas", kNone},
      {7, "aVeryLongPropertyNameOfFortyCharactersXYZ", kNone},
      {6, "_ALPHA", 0},
      {6, "usehandcursor", 1},
      {6, "twice", 2},
      {6, "TWICE", 2},
      {6, "averylongpropertynameoffortycharactersxy", 4},
      {6, "rowTxt", kNone},
  };
  for (const auto& c : cases) {
    avm1::Runtime runtime;
    runtime.setSwfVersion(c.swfVersion);
    const HostProperty* found = table.find(runtime, c.name);
    const int index = found ? static_cast<int>(found - kProperties.data()) : kNone;
    EXPECT_EQ(index, c.index) << "SWF " << int{c.swfVersion} << ": " << c.name;
  }
}

}  // namespace
}  // namespace quindra::engine
