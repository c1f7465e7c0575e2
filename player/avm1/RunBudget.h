#pragma once

#include <cstddef>
#include <cstdint>

namespace quindra::avm1 {

// What one run (one event: a frame script, one handler) may still spend, so that a small
// script can take neither seconds nor gigabytes.
//   Work counts the actions and what is done inside them that no action count sees: the
//   values of a Push beyond the first (whatever later pops them was paid for there), the
//   methods a conversion calls, the elements a built-in walks, the names an enumeration
//   lists.
//   Bytes count what the run makes: the strings the stack and the registers take (which
//   is where concatenations and conversions leave theirs), the strings a join builds on
//   the way, and the array elements it adds.
// Spending past either ends the script with a ScriptAbort at offset 0, which the
// interpreter sets to the action's own.
class RunBudget {
public:
  void start(std::uint64_t work, std::size_t bytes);
  void spendWork(std::uint64_t units) {
    if (units > m_workLeft) overspentWork();
    m_workLeft -= units;
  }
  void spendBytes(std::size_t bytes) {
    if (bytes > m_bytesLeft) overspentBytes();
    m_bytesLeft -= bytes;
  }

private:
  [[noreturn]] void overspentWork() const;
  [[noreturn]] void overspentBytes() const;

  std::uint64_t m_work = 0;
  std::uint64_t m_workLeft = 0;
  std::size_t m_bytes = 0;
  std::size_t m_bytesLeft = 0;
};

}  // namespace quindra::avm1
