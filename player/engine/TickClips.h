// The clips a frame tick visits, kept from one tick to the next while no display list
// changes, so that a tick on a still stage walks none of it: the timelines that can move, and
// the clips that may hold an onEnterFrame handler, as far as the scripts can tell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quindra::engine {

class DisplayContainer;
class MovieClip;
class ScriptHost;
struct StageContext;

class TickClips {
public:
  // Walks the stage again when a display list changed since the last walk, or after forget().
  void refresh(MovieClip& root, const StageContext& context);
  // The next walk finds everything afresh (a new root, a timeline's looping changed).
  void forget() { m_walkedAt.reset(); }

  // Each timeline that can move, nested ones before the timeline holding them, if it was on
  // the stage before this tick.
  void advance(std::uint64_t tick);
  // Each clip's onEnterFrame, in the order clips get events (collectClipsInEventOrder), of
  // the clips on the stage before this tick. When a handler gives some object a new name,
  // the clips after it are all asked.
  void callEnterFrame(ScriptHost& scripts, std::uint64_t tick);
  // Whether advance() or callEnterFrame() may do anything now: a timeline that can move is
  // playing, or a clip may hold onEnterFrame (always, for a host that cannot tell). After
  // refresh().
  bool mayAct(ScriptHost& scripts);

private:
  void walk(DisplayContainer& container);
  // Whether the holders were found under the scripts' handler names of now.
  bool holdersAreCurrent(const ScriptHost& scripts) const;
  void findHolders(ScriptHost& scripts);

  std::optional<std::uint64_t> m_walkedAt;  // the display lists' version at the last walk
  std::vector<std::weak_ptr<MovieClip>> m_moving;
  std::vector<std::weak_ptr<MovieClip>> m_clips;  // every clip, in the order of events
  // The scripts' handler names when the holders were found, and the places in m_clips of
  // the clips that may hold onEnterFrame then.
  std::optional<std::uint64_t> m_holdersFoundAt;
  std::vector<std::size_t> m_holders;
};

}  // namespace quindra::engine
