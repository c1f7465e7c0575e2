#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "player/avm1/DecodedBody.h"

namespace quindra::avm1 {
namespace {

Action pushAt(std::size_t offset, std::size_t size, std::vector<PushValue> values) {
  return Action{ActionCode::Push, offset, size, PushOperands{std::move(values)}};
}

TEST(DecodedBodyTest, AKeptActionIsFoundOnlyWhereItLiesWholeBeforeTheRangesEnd) {
  DecodedBody body(std::make_shared<KeptActionsBudget>());
  Action scratch;
  const Action& kept = body.keep(pushAt(20, 9, {std::string("kept")}), scratch);
  EXPECT_EQ(kept, pushAt(20, 9, {std::string("kept")}));
  EXPECT_EQ(body.find(20, 29), &kept);
  EXPECT_EQ(body.find(20, 100), &kept);
  EXPECT_EQ(body.find(20, 28), nullptr);  // a With or Try block that ends inside the record
  EXPECT_EQ(body.find(21, 29), nullptr);
  EXPECT_EQ(body.find(0, 29), nullptr);
}

TEST(DecodedBodyTest, KeptActionsStayWhereTheyAreWhileMoreAreKept) {
  DecodedBody body(std::make_shared<KeptActionsBudget>());
  Action scratch;
  const Action* first = &body.keep(pushAt(0, 6, {1.0}), scratch);
  for (std::size_t offset = 6; offset < 6000; offset += 6) body.keep(pushAt(offset, 6, {2.0}), scratch);
  EXPECT_EQ(body.find(0, 6), first);
  EXPECT_EQ(*first, pushAt(0, 6, {1.0}));
}

// The bodies of one interpreter share a budget; past it an action is handed back as decoded,
// kept nowhere, and what a body kept goes back to the budget with it.
TEST(DecodedBodyTest, PastTheSharedBudgetNothingIsKeptUntilABodyGoes) {
  const auto budget = std::make_shared<KeptActionsBudget>();
  const std::vector<PushValue> many(KeptActionsBudget::kMaxBytes / sizeof(PushValue) / 2, Null{});
  Action scratch;
  auto full = std::make_unique<DecodedBody>(budget);
  full->keep(pushAt(0, many.size() + 3, many), scratch);
  ASSERT_NE(full->find(0, many.size() + 3), nullptr);

  DecodedBody other(budget);
  const Action& handedBack = other.keep(pushAt(0, 3 + many.size(), many), scratch);
  EXPECT_EQ(&handedBack, &scratch);
  EXPECT_EQ(handedBack.offset, 0u);
  EXPECT_EQ(other.find(0, many.size() + 3), nullptr);

  full.reset();
  EXPECT_NE(&other.keep(pushAt(0, 3 + many.size(), many), scratch), &scratch);
  EXPECT_NE(other.find(0, many.size() + 3), nullptr);
}

}  // namespace
}  // namespace quindra::avm1
