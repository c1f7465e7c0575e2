#include "player/engine/ButtonHolders.h"

#include "player/engine/MovieClip.h"
#include "player/engine/ScriptHost.h"

namespace quindra::engine {

namespace {

// Every object the pointer's button search may reach, hidden or masked ones too: what is
// left out of the answer must be out of the search whatever becomes of it.
bool holdsAny(const DisplayContainer& container, ScriptHost& scripts) {
  for (const auto& [depth, child] : container.children()) {
    if (child->kind() == DisplayKind::Button) return true;
    if (child->kind() != DisplayKind::MovieClip) continue;
    auto& clip = static_cast<MovieClip&>(*child);
    if (scripts.mayHaveButtonHandler(clip) || holdsAny(clip, scripts)) return true;
  }
  return false;
}

}  // namespace

bool ButtonHolders::anyUnder(MovieClip& root) {
  ScriptHost& scripts = *root.context().scripts;
  const std::optional<std::uint64_t> names = scripts.handlerNamesVersion();
  if (!names) return true;
  const Versions now{root.context().displayListVersion, *names};
  if (m_foundAt == now) return m_any;
  m_any = holdsAny(root, scripts);
  m_foundAt = now;
  return m_any;
}

}  // namespace quindra::engine
