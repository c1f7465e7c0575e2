#include "quiz/LevelBound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>

#include "quiz/QuizRandom.h"

namespace quindra::quiz {
namespace {

// Enough draws from one seed for every factor up to 15 to come up.
constexpr int kDraws = 1000;

// A level's text names its factors, "0-N" for 0 to N: the draws its bound allows reach N and
// nothing above it.
TEST(LevelBoundTest, TheDrawsOfEachLevelRunFromZeroToTheFactorItsTextNames) {
  for (const std::string text : {"0-3", "0-5", "0-10", "0-15"}) {
    const std::optional<std::uint32_t> bound = LevelBound(text);
    ASSERT_TRUE(bound.has_value()) << text;
    const std::uint32_t highest = static_cast<std::uint32_t>(std::stoul(text.substr(2)));
    QuizRandom random([] { return UtcTimeOfDay(std::chrono::hours(12)); });
    random.SeedFromClock();
    std::set<std::uint32_t> drawn;
    for (int i = 0; i < kDraws; ++i) drawn.insert(random.Draw(*bound));
    EXPECT_EQ(drawn.size(), highest + 1) << text;
    EXPECT_EQ(*drawn.begin(), 0u) << text;
    EXPECT_EQ(*drawn.rbegin(), highest) << text;
  }
}

TEST(LevelBoundTest, OnlyAnExactMatchIsALevel) {
  for (const char* text : {"0-10 ", " 0-10", "0-1", "", "0-3\n", "0-20", "0 - 10", "1-10", "0-10x"}) {
    EXPECT_EQ(LevelBound(text), std::nullopt) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace quindra::quiz
