#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "player/avm1/Action.h"

namespace quindra::avm1 {

// What every body of one interpreter may keep together: their kept actions weigh about
// this many bytes at most, however many functions a movie makes.
class KeptActionsBudget {
public:
  static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;

  bool take(std::size_t bytes);
  void giveBack(std::size_t bytes) { m_used -= bytes; }

private:
  std::size_t m_used = 0;
};

// The actions of one function body as they were first decoded, kept while the function
// lives, so that a body that runs again reads each record once. Only records that decoded
// whole are kept: a malformed one is decoded afresh each time it is reached, and so fails
// the same way at the same point.
class DecodedBody {
public:
  explicit DecodedBody(std::shared_ptr<KeptActionsBudget> budget) : m_budget(std::move(budget)) {}
  ~DecodedBody();
  DecodedBody(const DecodedBody&) = delete;
  DecodedBody& operator=(const DecodedBody&) = delete;

  // The action kept for the record at offset, if it lies whole before end (the range that
  // reaches it may end sooner than the one it was decoded in).
  const Action* find(std::size_t offset, std::size_t end) const;
  // Keeps a decoded action while the budget allows; the reference stays valid while the
  // body lives either way: a kept action is never moved, and one not kept stays in scratch.
  const Action& keep(Action action, Action& scratch);

private:
  std::shared_ptr<KeptActionsBudget> m_budget;
  std::unordered_map<std::size_t, Action> m_actions;  // by offset
  std::size_t m_weight = 0;                            // taken from the budget
};

}  // namespace quindra::avm1
