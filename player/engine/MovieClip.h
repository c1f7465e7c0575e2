// A timeline with a playhead and a display list: the movie's main timeline or a sprite
// instance. Frames count from 0 here; scripts' frame numbers (from 1) are converted by the
// scripting side.
//
// Entering a frame carries out its control tags at once (placements, removals), and
// queues its DoAction blocks on the stage's action queue, so that the objects a frame
// places exist before its script runs and a goto inside a handler shows the new frame's
// objects to the handler's next statement while that frame's script runs after it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "player/engine/DisplayContainer.h"
#include "player/engine/Timeline.h"

namespace quindra::engine {

class MovieClip final : public DisplayContainer {
public:
  // movie: the one whose characters the timeline places.
  MovieClip(StageContext& context, std::uint16_t characterId, int nesting, const Timeline& timeline,
            MovieHandle movie);

  const Timeline& timeline() const { return *m_timeline; }
  const MovieHandle& movie() const { return m_movie; }
  std::size_t currentFrame() const { return m_currentFrame; }
  std::size_t frameCount() const { return m_timeline->frameCount(); }
  bool isPlaying() const { return m_playing; }
  // Whether playing on past the last frame starts again at the first (sprites always do).
  void setLoops(bool loops) { m_loops = loops; }

  void play() { m_playing = true; }
  void stop() { m_playing = false; }
  // Frames past the last mean the last. Going back rebuilds the display list as the
  // timeline has it at that frame, keeping the objects it placed earlier still in place.
  void gotoFrame(std::size_t frame, bool play);
  // False, and no move, when the timeline has no such label.
  bool gotoLabel(std::string_view label, bool play);
  void nextFrame();
  void previousFrame();

  // The tick's step: the next frame when playing; after the last, the first again when the
  // timeline loops, else the playhead stops.
  void advance();
  // Whether advance() can ever change anything: a timeline of more than one frame, or one
  // that stops after its last.
  bool canMove() const { return frameCount() > 1 || !m_loops; }

  // duplicateMovieClip: a copy of this clip (character, matrix, colour transform,
  // visibility) under the new name at a script depth of the same parent, replacing what
  // is there; it starts on its first frame. nullptr when refused (the main timeline, a
  // depth out of range, the stage full).
  // A copy of a linked symbol is made an instance of its registered class at once.
  std::shared_ptr<MovieClip> duplicate(std::string_view newName, std::int32_t depth);
  // attachMovie: a new clip of the symbol exported under linkageName, named newName, at a
  // script depth of this clip, replacing what is there; it starts on its first frame. The
  // caller makes it an instance of its registered class. nullptr when refused (no sprite
  // exported under that name, a depth out of range, the stage full).
  std::shared_ptr<MovieClip> attach(std::string_view linkageName, std::string_view newName, std::int32_t depth);
  // createEmptyMovieClip: a new clip of one empty frame under the name at a script depth of
  // this clip, replacing what is there. nullptr when refused (a depth out of range, the
  // stage full).
  std::shared_ptr<MovieClip> createEmpty(std::string_view newName, std::int32_t depth);
  // swapDepths: this clip and whatever stands at the depth of the same parent change
  // places, and the timeline no longer moves or removes either. False for the main
  // timeline or a depth out of range.
  bool swapDepths(std::int32_t depth);
  // removeMovieClip: only clips at script depths leave; false otherwise.
  bool removeByScript();

  // Enters the first frame: done once, when the clip is placed (or the movie loaded).
  void onPlaced() override;
  // loadMovie and unloadMovie: the clip drops its children and plays the timeline of the
  // movie given from its first frame, keeping its place, name and script members; the init
  // actions of a loaded movie's frames run first. Unloading gives the empty timeline.
  void replaceContents(const Timeline& timeline, MovieHandle movie);
  void unloadContents();
  // After unloadMovie a clip has no frames to tell of (_totalframes, _currentframe are 0).
  bool isUnloaded() const { return m_unloaded; }
  // A movie's main timeline is read whole before it plays: the init actions of all its
  // frames are queued at once, in frame order, ahead of its first frame's scripts.
  void queueEveryInitAction();

  // Whether the clip takes pointer events as a button when it has button handlers
  // (scripts' enabled); a disabled one acts as none.
  bool isEnabled() const { return m_enabled; }
  void setEnabled(bool enabled) { m_enabled = enabled; }
  // Whether the pointer over it as a button shows a hand (scripts' useHandCursor): the
  // host's to show.
  bool usesHandCursor() const { return m_usesHandCursor; }
  void setUsesHandCursor(bool uses) { m_usesHandCursor = uses; }

  // Whether scripts gave the clip a handler for a button event, its own or inherited: asked
  // of them again only once their state has moved on.
  bool hasButtonHandler();

protected:
  // Queues the clip's onUnload after those of the clips inside it, for a clip scripts have
  // reached (others have no handler).
  void markRemoved() override;
  // When scripts gave it an onUnload.
  bool staysForUnload() const override;

private:
  void enterFrame(std::size_t frame, bool queueScripts);
  void queueScripts(std::size_t frame);
  void queueInitActions(std::size_t frame);
  void place(const swf::PlaceObject2& tag, std::size_t frame);
  void rebuildTo(std::size_t frame);

  const Timeline* m_timeline;
  MovieHandle m_movie;
  std::size_t m_currentFrame = 0;
  bool m_playing = true;
  bool m_loops = true;
  bool m_entered = false;
  bool m_unloaded = false;
  bool m_enabled = true;
  bool m_usesHandCursor = true;
  // The scripts and their state when the handlers were last asked about, and the answer.
  const ScriptHost* m_handlersAskedOf = nullptr;
  std::optional<std::uint64_t> m_handlersAskedAt;
  bool m_hasButtonHandler = false;
};

// The clip and every clip inside it, in the order the original player sends them events
// (onEnterFrame, onMouseDown ...): the clips inside a clip before it, higher depths first.
void collectClipsInEventOrder(const std::shared_ptr<MovieClip>& clip, std::vector<std::shared_ptr<MovieClip>>& clips);

}  // namespace quindra::engine
