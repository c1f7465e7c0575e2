#include "player/avm1/DecodedBody.h"

#include <variant>

namespace quindra::avm1 {
namespace {

// A hash node's links and key beside the action it holds.
constexpr std::size_t kNodeBytes = 32;

// What keeping the action costs: the node, the list of a Push's values, and as many bytes
// again as the record has for the strings among its operands.
std::size_t weightOf(const Action& action) {
  std::size_t weight = sizeof(Action) + kNodeBytes + action.size;
  if (const auto* push = std::get_if<PushOperands>(&action.operands)) weight += push->values.size() * sizeof(PushValue);
  return weight;
}

}  // namespace

bool KeptActionsBudget::take(std::size_t bytes) {
  if (bytes > kMaxBytes - m_used) return false;
  m_used += bytes;
  return true;
}

DecodedBody::~DecodedBody() { m_budget->giveBack(m_weight); }

const Action* DecodedBody::find(std::size_t offset, std::size_t end) const {
  const auto found = m_actions.find(offset);
  if (found == m_actions.end() || found->second.size > end - offset) return nullptr;
  return &found->second;
}

const Action& DecodedBody::keep(Action action, Action& scratch) {
  const std::size_t weight = weightOf(action);
  if (!m_budget->take(weight)) {
    scratch = std::move(action);
    return scratch;
  }
  const std::size_t offset = action.offset;
  const auto [at, kept] = m_actions.try_emplace(offset, std::move(action));
  if (kept) {
    m_weight += weight;
  } else {
    m_budget->giveBack(weight);
  }
  return at->second;
}

}  // namespace quindra::avm1
