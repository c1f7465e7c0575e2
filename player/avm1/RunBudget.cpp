#include "player/avm1/RunBudget.h"

#include <string>

#include "player/avm1/ScriptError.h"

namespace quindra::avm1 {

void RunBudget::start(std::uint64_t work, std::size_t bytes) {
  m_work = m_workLeft = work;
  m_bytes = m_bytesLeft = bytes;
}

void RunBudget::overspentWork() const {
  throw ScriptAbort({ScriptErrorKind::ActionBudget,
                     "more than " + std::to_string(m_work) + " actions in one run, with the work inside them", 0});
}

void RunBudget::overspentBytes() const {
  throw ScriptAbort({ScriptErrorKind::ResourceLimit,
                     "more than " + std::to_string(m_bytes) + " bytes of strings and array elements made in one run",
                     0});
}

}  // namespace quindra::avm1
