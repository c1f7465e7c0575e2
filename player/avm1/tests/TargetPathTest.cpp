#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "player/avm1/TargetPath.h"

namespace quindra::avm1 {
namespace {

TEST(TargetPathTest, AVariableNameSplitsIntoItsTargetAndVariableByItsLastSeparator) {
  const struct {
    std::string_view name;
    std::optional<std::pair<std::string_view, std::string_view>> split;
  } cases[] = {
      {"rowTxt", std::nullopt},
      {"", std::nullopt},
      {"_root.rowTxt", {{"_root", "rowTxt"}}},
      {"a.b.c", {{"a.b", "c"}}},
      {".c", std::nullopt},
      {"/:rowTxt", {{"/", "rowTxt"}}},
      {"a/b:c", {{"a/b", "c"}}},
      {"a:b.c", {{"a", "b.c"}}},
      {"/a/b", {{"/a/b", ""}}},
      {"a.b/c", {{"a.b/c", ""}}},
  };
  for (const auto& c : cases) {
    const std::optional<VariablePath> split = splitVariablePath(c.name);
    ASSERT_EQ(split.has_value(), c.split.has_value()) << c.name;
    if (!split) continue;
    EXPECT_EQ(split->target, c.split->first) << c.name;
    EXPECT_EQ(split->variable, c.split->second) << c.name;
  }
}

}  // namespace
}  // namespace quindra::avm1
