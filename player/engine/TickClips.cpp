/*
 * Keeps two caches that go stale separately: the clip lists follow the display list version, while
 * the places of possible handler holders also follow the scripts' handler name version. refresh()
 * has to come first in a tick, because the other calls work on the lists it builds. Clips are held
 * weakly, so each use locks them and checks again for removal.
 */
#include "player/engine/TickClips.h"

#include <algorithm>
#include <string_view>

#include "player/engine/MovieClip.h"
#include "player/engine/ScriptHost.h"
#include "player/engine/StageContext.h"

namespace quindra::engine {

namespace {

constexpr std::string_view kEnterFrameHandler = "onEnterFrame";

}  // namespace

void TickClips::refresh(MovieClip& root, const StageContext& context) {
  if (m_walkedAt == context.displayListVersion) return;
  m_walkedAt = context.displayListVersion;
  m_moving.clear();
  m_clips.clear();
  // The holders are places in m_clips, which is about to be rebuilt, so they must be found again
  // even if no handler name changed.
  m_holdersFoundAt.reset();
  walk(root);
  std::vector<std::shared_ptr<MovieClip>> clips;
  collectClipsInEventOrder(std::static_pointer_cast<MovieClip>(root.shared_from_this()), clips);
  m_clips.assign(clips.begin(), clips.end());
}

void TickClips::walk(DisplayContainer& container) {
  for (const auto& [depth, child] : container.children()) {
    if (child->kind() == DisplayKind::MovieClip || child->kind() == DisplayKind::Button) {
      walk(static_cast<DisplayContainer&>(*child));
    }
  }
  // Buttons are searched for clips inside them but are not timelines to advance themselves.
  if (container.kind() != DisplayKind::MovieClip) return;
  auto& clip = static_cast<MovieClip&>(container);
  if (clip.canMove()) m_moving.push_back(std::static_pointer_cast<MovieClip>(clip.shared_from_this()));
}

// Advancing a clip changes its own display list only and runs no script, so the clips
// still to come are still on the stage as they were.
void TickClips::advance(std::uint64_t tick) {
  for (const std::weak_ptr<MovieClip>& held : m_moving) {
    const std::shared_ptr<MovieClip> clip = held.lock();
    // A clip born in tick 7 is first advanced in tick 8.
    if (clip && !clip->isRemoved() && clip->bornTick() < tick) clip->advance();
  }
}

bool TickClips::holdersAreCurrent(const ScriptHost& scripts) const {
  // Two empty optionals compare equal, so without the first test a host that gives no version
  // would count as current.
  return m_holdersFoundAt && m_holdersFoundAt == scripts.handlerNamesVersion();
}

void TickClips::findHolders(ScriptHost& scripts) {
  m_holdersFoundAt = scripts.handlerNamesVersion();
  m_holders.clear();
  if (!m_holdersFoundAt) return;
  for (std::size_t place = 0; place < m_clips.size(); ++place) {
    const std::shared_ptr<MovieClip> clip = m_clips[place].lock();
    // Places are added in ascending order, which the forward scan in callEnterFrame() relies on.
    if (clip && !clip->isRemoved() && scripts.mayHaveHandler(*clip, kEnterFrameHandler)) m_holders.push_back(place);
  }
}

bool TickClips::mayAct(ScriptHost& scripts) {
  if (!holdersAreCurrent(scripts)) findHolders(scripts);
  // Without a version the holder list is empty because nobody was asked, so that case must answer
  // true.
  if (!m_holdersFoundAt || !m_holders.empty()) return true;
  return std::ranges::any_of(m_moving, [](const std::weak_ptr<MovieClip>& held) {
    const std::shared_ptr<MovieClip> clip = held.lock();
    return clip && !clip->isRemoved() && clip->isPlaying();
  });
}

void TickClips::callEnterFrame(ScriptHost& scripts, std::uint64_t tick) {
  if (!holdersAreCurrent(scripts)) findHolders(scripts);
  std::size_t next = 0;
  std::size_t holder = 0;
  for (;;) {
    // While no handler has named anything new, only the holders need asking.
    if (holdersAreCurrent(scripts)) {
      while (holder < m_holders.size() && m_holders[holder] < next) ++holder;
      if (holder == m_holders.size()) return;
      // With holders at 2 and 5, clips 2 and 5 are asked and the rest skipped. If the handler of 2
      // changes the version, this jump stops and 3, 4, 5 and on are asked in turn.
      next = m_holders[holder];
    }
    if (next >= m_clips.size()) return;
    // Held while its handler runs, which may take it off the stage.
    const std::shared_ptr<MovieClip> clip = m_clips[next++].lock();
    if (clip && !clip->isRemoved() && clip->bornTick() < tick) scripts.callHandler(*clip, kEnterFrameHandler);
  }
}

}  // namespace quindra::engine
