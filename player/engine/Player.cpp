#include "player/engine/Player.h"

#include <string>
#include <utility>
#include <vector>

#include "player/engine/ButtonTracker.h"
#include "player/engine/DisplayContainer.h"
#include "player/engine/DrawIndex.h"
#include "player/engine/DrawList.h"
#include "player/engine/HiddenDraws.h"
#include "player/engine/MovieClip.h"
#include "player/engine/Instantiate.h"
#include "player/engine/MovieDefinition.h"
#include "player/engine/ScriptBridge.h"
#include "player/engine/SpokenText.h"
#include "player/engine/TextField.h"

namespace quindra::engine {

namespace {


}  // namespace

Player::Player(StageLimits limits, avm1::RuntimeLimits scriptLimits)
    : m_scriptLimits(scriptLimits), m_buttons(std::make_unique<ButtonTracker>()),
      m_redrawn(std::make_unique<DrawList>()),
      m_reportedLines(std::make_unique<TextLines>()) {
  m_context.limits = limits;
  makeScriptBridge();
}

Player::~Player() {
  m_reported.reset();
  m_buttons->reset();
  m_context.pendingActions.clear();
  m_root.reset();
}

void Player::setScriptHost(ScriptHost* host) {
  m_boundTextsRead.reset();
  m_boundTexts.forget();
  m_tickClips.forget();
  m_otherHost = host;
  m_context.scripts = host ? host : m_bridge.get();
}

void Player::setTraceSink(avm1::TraceSink sink) {
  m_traceSink = std::move(sink);
  m_bridge->runtime().setTraceSink(m_traceSink);
}

void Player::makeScriptBridge() {
  m_bridge = std::make_unique<ScriptBridge>(m_context, m_scriptLimits);
  m_boundTextsRead.reset();
  m_boundTexts.forget();
  m_bridge->runtime().setTraceSink(m_traceSink);
  m_bridge->runtime().loads().setAccess(m_fileAccess);
  // getTimer() counts the frames played, not the wall clock.
  m_bridge->runtime().setTimerSource([this] {
    constexpr double kMillisecondsPerSecond = 1000;
    const double rate = frameRate();
    return rate > 0 ? static_cast<double>(m_context.tick) * kMillisecondsPerSecond / rate : 0;
  });
  m_context.scripts = m_otherHost ? m_otherHost : m_bridge.get();
}

void Player::setFileAccess(avm1::FileAccess access) {
  m_fileAccess = std::move(access);
  if (m_bridge) m_bridge->runtime().loads().setAccess(m_fileAccess);
}

void Player::setLoop(bool loop) {
  m_loop = loop;
  m_tickClips.forget();
  if (m_root) m_root->setLoops(loop);
}

void Player::load(std::span<const std::uint8_t> file) { load(MovieDefinition::fromBytes(file)); }

void Player::load(std::shared_ptr<const MovieDefinition> movie) {
  m_reported.reset();
  forgetHiddenFills();
  m_drawIndex.reset();
  m_spokenText.clear();
  m_buttons->reset();
  m_context.pendingActions.clear();
  m_context.initActionsRun.clear();
  m_context.loadedMovies.clear();
  m_context.root = nullptr;
  m_root.reset();
  makeScriptBridge();  // a new movie starts with fresh variables and globals
  m_context.movie = std::move(movie);
  m_bridge->runtime().setSwfVersion(m_context.movie->version());
  m_context.background = Color{255, 255, 255, 255};
  m_context.tick = 0;
  for (const swf::ReadWarning& warning : m_context.movie->readWarnings()) {
    m_context.report("movie read past a fault: " + warning.reason + " at byte " + std::to_string(warning.offset));
  }
  m_tickClips.forget();
  m_root = std::make_shared<MovieClip>(m_context, kNoCharacter, 0, m_context.movie->rootTimeline(), m_context.movie);
  m_context.root = m_root.get();
  m_root->setLoops(m_loop);
  m_root->queueEveryInitAction();
  m_root->onPlaced();
  runPendingActions();
}

void Player::play() {
  if (m_root) m_root->play();
}

void Player::stop() {
  if (m_root) m_root->stop();
}

void Player::gotoFrame(std::size_t frame) {
  if (!m_root) return;
  m_root->gotoFrame(frame, false);
  runPendingActions();
}

std::size_t Player::currentFrame() const { return m_root ? m_root->currentFrame() : 0; }
std::size_t Player::frameCount() const { return m_root ? m_root->frameCount() : 0; }
bool Player::isPlaying() const { return m_root && m_root->isPlaying(); }

RectF Player::stageRect() const { return m_context.movie ? m_context.movie->stageRect() : RectF{}; }
double Player::frameRate() const { return m_context.movie ? m_context.movie->frameRate() : 0; }

StageUpdate Player::tick() {
  if (!m_root) return {};
  ++m_context.tick;
  m_tickClips.refresh(*m_root, m_context);
  m_tickClips.advance(m_context.tick);
  m_tickClips.callEnterFrame(*m_context.scripts, m_context.tick);
  m_context.scripts->deliverLoads();
  runPendingActions();
  m_context.scripts->runTimers();
  runPendingActions();
  return takeUpdate();
}

bool Player::isStill() {
  if (!m_root) return true;
  if (!m_context.pendingActions.empty() || m_context.scripts->waitsForFrames() || hasChangeToReport()) return false;
  m_tickClips.refresh(*m_root, m_context);
  return !m_tickClips.mayAct(*m_context.scripts);
}

bool Player::passStillTicks(std::uint64_t ticks) {
  if (!isStill()) return false;
  if (m_root) m_context.tick += ticks;
  return true;
}

void Player::runPendingActions() {
  std::size_t runs = 0;
  while (!m_context.pendingActions.empty()) {
    if (runs++ == m_context.limits.maxScriptsPerEvent) {
      m_context.report("more than " + std::to_string(m_context.limits.maxScriptsPerEvent) +
                       " scripts queued by one event; the rest were dropped");
      // Clips kept for their onUnload leave now, unheard.
      for (const QueuedActions& dropped : m_context.pendingActions) {
        if (dropped.held && dropped.held->parent()) dropped.held->parent()->detachChild(*dropped.held);
      }
      m_context.pendingActions.clear();
      break;
    }
    const QueuedActions next = m_context.pendingActions.front();
    m_context.pendingActions.pop_front();
    if (next.work == QueuedWork::Unload) {
      m_context.scripts->callHandler(*next.held, kUnloadHandler);
      if (DisplayContainer* parent = next.held->parent()) parent->detachChild(*next.held);
      continue;
    }
    const std::shared_ptr<DisplayObject> target = next.target.lock();
    if (!target || target->isRemoved()) continue;
    auto& clip = static_cast<MovieClip&>(*target);
    if (next.work == QueuedWork::Constructor) {
      m_context.scripts->constructClip(clip);
    } else {
      m_context.scripts->runActions(clip, next.actions);
    }
  }
}

void Player::mouseMove(Point stagePoint) {
  m_context.mouse = stagePoint;
  if (!m_root) return;
  notifyInput(InputEvent::MouseMove);
  m_buttons->pointerMoved(*m_root, stagePoint);
  runPendingActions();
}

void Player::mouseDown(Point stagePoint) {
  m_context.mouse = stagePoint;
  if (!m_root) return;
  notifyInput(InputEvent::MouseDown);
  m_buttons->pointerPressed(*m_root, stagePoint);
  runPendingActions();
}

void Player::mouseUp(Point stagePoint) {
  m_context.mouse = stagePoint;
  if (!m_root) return;
  notifyInput(InputEvent::MouseUp);
  m_buttons->pointerReleased(*m_root, stagePoint);
  runPendingActions();
}

void Player::resizeView(double width, double height) {
  const Point size{width, height};
  if (m_context.viewSize == size) return;
  m_context.viewSize = size;
  if (!m_root) return;
  m_context.scripts->stageResized();
  runPendingActions();
}

void Player::keyDown(KeyStroke key) {
  m_context.input.keysDown.insert(key.code);
  m_context.input.lastKey = key;
  if (m_root) notifyInput(InputEvent::KeyDown);
}

void Player::keyUp(KeyStroke key) {
  m_context.input.keysDown.erase(key.code);
  m_context.input.lastKey = key;
  if (m_root) notifyInput(InputEvent::KeyUp);
}

void Player::notifyInput(InputEvent event) {
  m_context.scripts->broadcastInput(event);
  runPendingActions();
}

DrawList Player::currentDrawList() {
  DrawList list;
  list.background = m_context.background;
  if (m_root && m_root->isVisible()) {
    DrawSink sink(list);
    m_root->drawInto(sink, m_root->toStage(), m_root->colorTransform());
  }
  return list;
}

void Player::checkBoundTexts() {
  const std::optional<std::uint64_t> version = m_context.scripts->scriptStateVersion();
  if (version && version == m_boundTextsRead) return;
  m_boundTextsRead = version;
  m_boundTexts.check(m_context);
}

// Draws again each changed object under object, in place in the reported list; false when
// one no longer lines up with what it drew before (a child came or went, a text emptied).
bool Player::redrawChanged(DisplayObject& object, const Transform& toStage, const ColorTransform& colors,
                           DrawPatch& patch) {
  const DrawnPlace& place = object.drawnPlace();
  if (object.isChanged()) {
    m_redrawn->items.clear();
    m_redrawn->texts.clear();
    DrawSink sink(*m_redrawn, place.firstItem, place.firstText);
    const DrawnPlace before = place;
    object.drawInto(sink, toStage, colors);
    return m_redrawn->items.size() == before.itemCount && m_redrawn->texts.size() == before.textCount &&
           patch.apply(*m_reported, *m_redrawn, before.firstItem, before.firstText);
  }
  if (!object.hasChangeInside()) return true;
  auto& container = static_cast<DisplayContainer&>(object);
  for (DisplayObject* child : container.takeMarkedChildren()) {
    if (!child->isVisible() || child->clipDepth() || child->isRemoved()) continue;
    if (!redrawChanged(*child, toStage * child->matrix(), colors * child->colorTransform(), patch)) return false;
  }
  const DisplayContainer::DrawnCover cover = container.drawnCover();
  object.noteRedrawnInside(cover.bounds, cover.holdsButton);
  return true;
}

bool Player::hasChangeToReport() const {
  if (!m_root) return false;
  if (!m_reported || m_reported->background != m_context.background) return true;
  if (m_root->isChanged() || (m_root->isVisible() && m_root->hasChangeInside())) return true;
  if (m_context.boundFields.empty()) return false;
  const std::optional<std::uint64_t> version = m_context.scripts->scriptStateVersion();
  return !version || version != m_boundTextsRead;
}

StageUpdate Player::takeUpdate() {
  if (m_root) checkBoundTexts();
  const bool sameBackground = m_reported && m_reported->background == m_context.background;
  DrawPatch patch;
  if (sameBackground && !(m_root && m_root->isChanged())) {
    if (!m_root || !m_root->isVisible() || !m_root->hasChangeInside()) return {};
    if (!redrawChanged(*m_root, m_root->toStage(), m_root->colorTransform(), patch)) return wholeUpdate(patch);
    if (patch.replacedFills()) forgetHiddenFills();
    if (patch.movedItems()) m_drawIndex.reset();
    StageUpdate update;
    update.dirty = patch.area();
    update.changed = !update.dirty.isEmpty();
    if (auto said = m_reportedLines->linesChangedBy(patch.replacedTexts(), m_reported->texts)) {
      m_spokenText = std::move(*said);
    }
    return update;
  }
  return wholeUpdate(patch);
}

// Everything drawn again and compared with the list reported last, where patch, if it was
// begun, already replaced some items.
StageUpdate Player::wholeUpdate(const DrawPatch& patch) {
  const bool sameBackground = m_reported && m_reported->background == m_context.background;
  DrawList now = currentDrawList();
  StageUpdate update;
  if (sameBackground) {
    update.dirty = changedArea(*m_reported, now).united(patch.area());
  } else {
    // The first picture, or a new background: everything, off-stage objects included.
    update.dirty = stageRect();
    for (const DrawItem& item : now.items) update.dirty = update.dirty.united(item.bounds);
    if (m_reported) {
      for (const DrawItem& item : m_reported->items) update.dirty = update.dirty.united(item.bounds);
    }
  }
  update.changed = !update.dirty.isEmpty();
  if (update.changed || !m_reported) {
    static const std::vector<ShownText> kNoTexts;
    const std::vector<ShownText>& reported = m_reported ? m_reported->texts : kNoTexts;
    const bool patched = !patch.replacedTexts().empty();
    const std::vector<ShownText> unpatched = patched ? patch.textsBefore(reported) : std::vector<ShownText>{};
    const std::vector<ShownText>& before = patched ? unpatched : reported;
    if (auto said = changedLines(before, now.texts)) m_spokenText = std::move(*said);
  }
  m_reportedLines->forget();
  forgetHiddenFills();
  m_drawIndex.reset();
  if (m_reported) {
    *m_reported = std::move(now);
  } else {
    m_reported = std::make_unique<DrawList>(std::move(now));
  }
  return update;
}

void Player::forgetHiddenFills() {
  m_hiddenFillsFor.reset();
  m_paintedSinceFillsChanged = false;
}

// A clipped paint judges only what meets its clip; what is hidden all over the stage holds
// within any clip, and is worth its cost once the fills outlast a paint.
void Player::render(Canvas& canvas, const std::optional<RectF>& clip) {
  if (!m_reported) takeUpdate();
  if (clip && !m_drawIndex) m_drawIndex = std::make_unique<DrawIndex>(*m_reported);
  const std::optional<Transform> toDevice = canvas.stageToDevicePixels();
  if (toDevice && m_hiddenFillsFor == toDevice) {
    m_reported->render(canvas, clip, &m_hiddenFills, m_drawIndex.get());
    return;
  }
  if (!toDevice || !m_paintedSinceFillsChanged) {
    m_paintedSinceFillsChanged = true;
    m_reported->render(canvas, clip, nullptr, m_drawIndex.get());
    return;
  }
  m_hiddenFills = hiddenItems(*m_reported, *toDevice);
  m_hiddenFillsFor = toDevice;
  m_reported->render(canvas, clip, &m_hiddenFills, m_drawIndex.get());
}

}  // namespace quindra::engine
