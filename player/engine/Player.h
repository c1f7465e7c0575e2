// The player as a host drives it: hand over a movie, steer its main timeline, tick it at
// its frame rate, pass on the pointer, and draw it. No clock of its own: one tick() is one
// frame. Frames count from 0 at this interface.
//
// Start-up: load() enters frame 0 at once: its objects are placed and its script has run
// when load() returns, so a stop() there is in force before any host call arrives; the
// first tick() moves on to frame 1 only if the timeline still plays. The host's play()
// sets the playhead going again; its gotoFrame() moves the main timeline, runs the frame's
// script and stops the playhead there. So load, play(), gotoFrame(3) leaves the movie
// standing on its fourth frame, whatever the movie's own scripts did about playing.
//
// Each tick: every playing timeline advances one frame (placements at once, frame scripts
// queued; nested clips before the timeline holding them), then every clip that was
// already on the stage before this tick gets its onEnterFrame called (the clips inside a
// clip before it, higher depths first), then the queued frame scripts run, then the
// intervals the frame's time has come to. A clip taken off the stage has its onUnload
// called after the scripts queued before it. A pointer event first reaches the clips'
// handlers and the listeners of the pointer (onMouseDown ...), then the buttons' actions
// and handlers, each followed by what it queued.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "player/avm1/FileAccess.h"
#include "player/avm1/RuntimeConfig.h"
#include "player/engine/CanvasNames.h"
#include "player/engine/BoundTexts.h"
#include "player/engine/LoadError.h"
#include "player/engine/StageContext.h"
#include "player/engine/TickClips.h"

namespace quindra::engine {

class ButtonTracker;
class DisplayContainer;
class DisplayObject;
struct ColorTransform;
struct DrawList;
class DrawIndex;
class DrawPatch;
class MovieClip;
class MovieDefinition;
class ScriptBridge;
class TextLines;

namespace testing {
class PlayerInternals;
}

class Player {
public:
  explicit Player(StageLimits limits = {}, avm1::RuntimeLimits scriptLimits = {});
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Where the scripts' trace() lines go. They run in the player's own AVM1 interpreter, made
  // afresh for each movie.
  void setTraceSink(avm1::TraceSink sink);
  void setDiagnosticSink(DiagnosticSink sink) { m_context.diagnostics = std::move(sink); }
  // Whether the main timeline starts again after its last frame (the default) or stops.
  void setLoop(bool loop);
  // The folder scripts may load files from (loadVariables, LoadVars, loadMovie ...). By
  // default there is none and every such load fails as a missing file would.
  void setFileAccess(avm1::FileAccess access);

  // Replaces the movie; throws LoadError (keeping the old one) when the bytes are no movie.
  void load(std::span<const std::uint8_t> file);
  bool isLoaded() const { return m_root != nullptr; }

  // --- The main timeline, for the host. Without a movie these do nothing.
  void play();
  void stop();
  // Stops the playhead on the frame (see Start-up above); its script has run on return.
  void gotoFrame(std::size_t frame);
  std::size_t currentFrame() const;
  std::size_t frameCount() const;
  bool isPlaying() const;

  // One frame; returns what changed since the last update.
  StageUpdate tick();
  // Whether ticks can change nothing until the host calls in again: no timeline plays, no
  // clip may hold onEnterFrame, no script waits for an interval, a file or a queued action,
  // and the last update took every change. Unsure means false. A host may then leave ticks
  // out and count them with passStillTicks().
  bool isStill();
  // Frames that passed while the player was still, counted as played without ticking them:
  // the movie's timer (getTimer, intervals set later) moves on as if they had been. False,
  // counting nothing, when the player is not still.
  bool passStillTicks(std::uint64_t ticks);

  // --- The pointer, in stage pixels.
  void mouseMove(Point stagePoint);
  void mouseDown(Point stagePoint);
  void mouseUp(Point stagePoint);

  // --- The size the host shows the stage at, in pixels. A movie playing unscaled
  // (Stage.scaleMode "noScale") sees it as Stage's size, and Stage's listeners hear of each
  // change (onResize).
  void resizeView(double width, double height);

  // --- The keyboard: a key pressed and released, with the code and character of
  // InputState.h. Key listeners hear of each; Key.isDown sees the keys held.
  void keyDown(KeyStroke key);
  void keyUp(KeyStroke key);
  // The keys held, the last key, the focus and the focus rectangle, as scripts see them.
  const InputState& input() const { return m_context.input; }

  // What changed on the stage since the last update; the state it reports is what
  // render() draws until the next update.
  StageUpdate takeUpdate();
  // Draws the state of the last update (the current one before any), clipped to clip
  // (stage pixels) when given.
  void render(Canvas& canvas, const std::optional<RectF>& clip = std::nullopt);
  // The lines of text that the stage's latest change of text brought, as of the last update
  // (all of them at the first): see SpokenText.h. Worked out only when an update finds the
  // stage changed; empty before the first update.
  const std::string& spokenText() const { return m_spokenText; }

  // --- The movie's facts; defaults without a movie.
  RectF stageRect() const;
  double frameRate() const;
  Color backgroundColor() const { return m_context.background; }

private:
  friend class testing::PlayerInternals;

  // Another host for the scripts (nullptr goes back to the player's own); it must outlive its use.
  void setScriptHost(ScriptHost* host);
  void load(std::shared_ptr<const MovieDefinition> movie);
  void runPendingActions();
  // The scripts' handlers and listeners of a pointer or key event, then what they queued.
  void notifyInput(InputEvent event);
  DrawList currentDrawList();
  void checkBoundTexts();
  StageUpdate wholeUpdate(const DrawPatch& patch);
  // Whether takeUpdate() would find anything to report.
  bool hasChangeToReport() const;
  bool redrawChanged(DisplayObject& object, const Transform& toStage, const ColorTransform& colors, DrawPatch& patch);

  void makeScriptBridge();

  StageContext m_context;
  avm1::RuntimeLimits m_scriptLimits;
  avm1::TraceSink m_traceSink;
  avm1::FileAccess m_fileAccess;
  std::unique_ptr<ScriptBridge> m_bridge;
  ScriptHost* m_otherHost = nullptr;
  std::shared_ptr<MovieClip> m_root;
  std::unique_ptr<ButtonTracker> m_buttons;
  bool m_loop = true;
  std::unique_ptr<DrawList> m_reported;  // as of the last update; none before it
  std::unique_ptr<DrawList> m_redrawn;   // one object's items drawn again; kept for its memory
  TickClips m_tickClips;
  // The scripts' state when bound fields last read their variables; nothing before.
  std::optional<std::uint64_t> m_boundTextsRead;
  BoundTexts m_boundTexts;
  std::string m_spokenText;
  std::unique_ptr<TextLines> m_reportedLines;  // of m_reported's texts, as they were last read
  // m_reported's fills hidden on the last canvas's device pixels, all over the stage: kept
  // while the fills stay, once a second paint found them unchanged.
  void forgetHiddenFills();
  std::vector<bool> m_hiddenFills;
  std::optional<Transform> m_hiddenFillsFor;  // the stage-to-device map they were found for
  bool m_paintedSinceFillsChanged = false;
  std::unique_ptr<DrawIndex> m_drawIndex;  // of m_reported, made by a clipped paint; kept while its items stay put
};

}  // namespace quindra::engine
