#include "player/engine/MovieClip.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "player/engine/Depth.h"
#include "player/engine/Instantiate.h"
#include "player/engine/MovieDefinition.h"
#include "player/engine/SwfGeometry.h"

namespace quindra::engine {

namespace {

constexpr std::string_view kInstanceNamePrefix = "instance";

// What the timeline says about one depth: the character and the frame that placed it, and
// the properties the placements so far have given it.
struct DepthState {
  std::uint16_t characterId = 0;
  std::size_t placedFrame = 0;
  Transform matrix;
  ColorTransform colors;
  std::string name;
  std::optional<std::uint16_t> clipDepth;

  void merge(const swf::PlaceObject2& tag) {
    if (tag.matrix) matrix = toTransform(*tag.matrix);
    if (tag.colorTransform) colors = ColorTransform::fromSwf(*tag.colorTransform);
    if (tag.name) name = *tag.name;
    if (tag.clipDepth) clipDepth = tag.clipDepth;
  }
  static DepthState of(const DisplayObject& object) {
    return {object.characterId(), object.placedFrame().value_or(0), object.matrix(), object.colorTransform(),
            object.name(), object.clipDepth()};
  }
};

void applyTimelineProperties(DisplayObject& object, const DepthState& state) {
  if (!object.isTransformScripted()) object.setMatrix(state.matrix);
  object.setColorTransform(state.colors);
  if (!state.name.empty()) object.setName(state.name);
  object.setClipDepth(state.clipDepth);
}

}  // namespace

MovieClip::MovieClip(StageContext& context, std::uint16_t characterId, int nesting, const Timeline& timeline,
                     MovieHandle movie)
    : DisplayContainer(context, DisplayKind::MovieClip, characterId, nesting),
      m_timeline(&timeline),
      m_movie(std::move(movie)) {}

void MovieClip::onPlaced() {
  if (m_entered) return;
  m_entered = true;
  enterFrame(0, true);
}

void MovieClip::markRemoved() {
  const bool wasOnStage = !isRemoved();
  // The clips inside first: their onUnload runs before this one's.
  DisplayContainer::markRemoved();
  if (wasOnStage && scriptObject()) context().queue({weak_from_this(), {}, QueuedWork::Unload, shared_from_this()});
}

bool MovieClip::staysForUnload() const {
  return scriptObject() && context().scripts->mayHaveHandler(const_cast<MovieClip&>(*this), kUnloadHandler);
}

bool MovieClip::hasButtonHandler() {
  ScriptHost& scripts = *context().scripts;
  const std::optional<std::uint64_t> version = scripts.scriptStateVersion();
  if (!version || version != m_handlersAskedAt || &scripts != m_handlersAskedOf) {
    m_hasButtonHandler = scripts.hasButtonHandler(*this);
    m_handlersAskedOf = &scripts;
    m_handlersAskedAt = version;
  }
  return m_hasButtonHandler;
}

void MovieClip::gotoFrame(std::size_t frame, bool play) {
  const std::size_t target = std::min(frame, frameCount() - 1);
  m_playing = play;
  if (target == m_currentFrame) return;
  if (target > m_currentFrame) {
    // Frames on the way are carried out for their placements; only the target's script runs.
    for (std::size_t next = m_currentFrame + 1; next <= target; ++next) enterFrame(next, next == target);
    return;
  }
  queueScripts(target);
  rebuildTo(target);
  m_currentFrame = target;
}

bool MovieClip::gotoLabel(std::string_view label, bool play) {
  const std::optional<std::size_t> frame = m_timeline->findLabel(label);
  if (!frame) return false;
  gotoFrame(*frame, play);
  return true;
}

void MovieClip::nextFrame() {
  if (m_currentFrame + 1 < frameCount()) {
    gotoFrame(m_currentFrame + 1, false);
  } else {
    stop();
  }
}

void MovieClip::previousFrame() {
  if (m_currentFrame > 0) {
    gotoFrame(m_currentFrame - 1, false);
  } else {
    stop();
  }
}

void MovieClip::advance() {
  if (!m_playing) return;
  if (m_currentFrame + 1 < frameCount()) {
    enterFrame(m_currentFrame + 1, true);
  } else if (!m_loops) {
    m_playing = false;
  } else if (frameCount() > 1) {
    queueScripts(0);
    rebuildTo(0);
    m_currentFrame = 0;
  }
}

std::shared_ptr<MovieClip> MovieClip::duplicate(std::string_view newName, std::int32_t depth) {
  DisplayContainer* container = parent();
  if (!container || depth < kMinScriptDepth || depth > kMaxScriptDepth) return nullptr;
  // The copy may replace this very clip; keep it alive until done.
  const std::shared_ptr<DisplayObject> self = shared_from_this();
  auto copy = m_timeline == &emptyTimeline()
                  ? instantiateEmptyClip(context(), m_movie, nesting())
                  : std::dynamic_pointer_cast<MovieClip>(instantiate(context(), m_movie, characterId(), nesting()));
  if (!copy) return nullptr;
  copy->setMatrix(matrix());
  copy->setColorTransform(colorTransform());
  copy->setVisible(isVisible());
  if (isTransformScripted()) copy->markTransformScripted();
  copy->setName(std::string(newName));
  container->insertChild(depth, copy);
  context().scripts->constructClip(*copy);
  return copy;
}

std::shared_ptr<MovieClip> MovieClip::attach(std::string_view linkageName, std::string_view newName,
                                             std::int32_t depth) {
  const std::optional<std::uint16_t> id = m_movie->exportedCharacter(linkageName);
  if (!id || depth < kMinScriptDepth || depth > kMaxScriptDepth) return nullptr;
  const Character* character = m_movie->character(*id);
  if (!character || !std::holds_alternative<SpriteCharacter>(*character)) return nullptr;
  const std::shared_ptr<DisplayObject> self = shared_from_this();
  auto clip = std::dynamic_pointer_cast<MovieClip>(instantiate(context(), m_movie, *id, nesting() + 1));
  if (!clip) return nullptr;
  clip->setName(std::string(newName));
  insertChild(depth, clip);
  return clip;
}

std::shared_ptr<MovieClip> MovieClip::createEmpty(std::string_view newName, std::int32_t depth) {
  if (depth < kMinScriptDepth || depth > kMaxScriptDepth) return nullptr;
  const std::shared_ptr<DisplayObject> self = shared_from_this();
  std::shared_ptr<MovieClip> clip = instantiateEmptyClip(context(), m_movie, nesting() + 1);
  if (!clip) return nullptr;
  clip->setName(std::string(newName));
  insertChild(depth, clip);
  return clip;
}

bool MovieClip::swapDepths(std::int32_t depth) {
  DisplayContainer* container = parent();
  if (!container || depth < kMinScriptDepth || depth > kMaxScriptDepth) return false;
  if (depth == this->depth()) return true;
  if (DisplayObject* other = container->childAt(depth)) other->setPlacedFrame(std::nullopt);
  setPlacedFrame(std::nullopt);
  return container->swapChildren(this->depth(), depth);
}

bool MovieClip::removeByScript() {
  DisplayContainer* container = parent();
  if (!container || !isScriptDepth(depth())) return false;
  const std::shared_ptr<DisplayObject> self = shared_from_this();
  return container->removeChild(depth());
}

void MovieClip::queueScripts(std::size_t frame) {
  for (const swf::Tag* tag : m_timeline->frames[frame].controlTags) {
    if (const auto* action = std::get_if<swf::DoAction>(tag)) {
      context().queue({weak_from_this(), action->actions, QueuedWork::FrameActions});
    }
  }
}

void MovieClip::queueInitActions(std::size_t frame) {
  for (const swf::DoInitAction* init : m_timeline->frames[frame].initActions) {
    if (context().initActionsRun.insert(init).second) {
      context().queue({weak_from_this(), init->actions, QueuedWork::InitActions});
    }
  }
}

void MovieClip::replaceContents(const Timeline& timeline, MovieHandle movie) {
  const std::shared_ptr<DisplayObject> self = shared_from_this();  // a clip's own script may unload it
  removeAllChildren();
  // Frame scripts of the timeline it leaves, queued but not run yet, go with it.
  std::erase_if(context().pendingActions, [this](const QueuedActions& queued) {
    return queued.work == QueuedWork::FrameActions && queued.target.lock().get() == this;
  });
  m_timeline = &timeline;
  m_movie = std::move(movie);
  m_currentFrame = 0;
  m_playing = true;
  m_entered = false;
  m_unloaded = false;
  ++context().displayListVersion;  // a timeline that may move now, or no longer
  queueEveryInitAction();
  onPlaced();
}

void MovieClip::unloadContents() {
  replaceContents(emptyTimeline(), m_movie);
  m_unloaded = true;
}

void MovieClip::queueEveryInitAction() {
  for (std::size_t frame = 0; frame < m_timeline->frames.size(); ++frame) queueInitActions(frame);
}

void MovieClip::enterFrame(std::size_t frame, bool withScripts) {
  // Init actions run even on frames a goto passes over: what they define is there from then on.
  queueInitActions(frame);
  m_currentFrame = frame;
  // Scripts queue in file order with the placements, so that a sprite placed before a
  // script has its first frame's script run before it, and one placed after, after it.
  for (const swf::Tag* tag : m_timeline->frames[frame].controlTags) {
    if (const auto* action = std::get_if<swf::DoAction>(tag)) {
      if (withScripts) context().queue({weak_from_this(), action->actions, QueuedWork::FrameActions});
    } else if (const auto* place = std::get_if<swf::PlaceObject2>(tag)) {
      this->place(*place, frame);
    } else if (const auto* remove = std::get_if<swf::RemoveObject2>(tag)) {
      removeChild(depthFromTimeline(remove->depth));
    } else if (const auto* background = std::get_if<swf::SetBackgroundColor>(tag)) {
      context().background = toColor(background->color);
    }
  }
}

namespace {

void placeNew(MovieClip& clip, std::int32_t depth, const DepthState& state) {
  const std::shared_ptr<DisplayObject> object =
      instantiate(clip.context(), clip.movie(), state.characterId, clip.nesting() + 1);
  if (!object) return;
  applyTimelineProperties(*object, state);
  object->setPlacedFrame(state.placedFrame);
  if (object->kind() == DisplayKind::MovieClip && object->name().empty()) {
    object->setName(std::string(kInstanceNamePrefix) + std::to_string(clip.context().nextInstanceNumber++));
  }
  clip.insertChild(depth, object);
  if (object->kind() == DisplayKind::MovieClip && clip.movie()->linkageName(state.characterId)) {
    clip.context().queue({object, {}, QueuedWork::Constructor});
  }
}

}  // namespace

void MovieClip::place(const swf::PlaceObject2& tag, std::size_t frame) {
  const std::int32_t depth = depthFromTimeline(tag.depth);
  DisplayObject* existing = childAt(depth);
  if (tag.characterId) {
    // A new character at the depth: a plain place starts afresh, a move keeps what the
    // object there had and swaps its character.
    DepthState state = tag.move && existing ? DepthState::of(*existing) : DepthState{};
    state.characterId = *tag.characterId;
    state.placedFrame = frame;
    state.merge(tag);
    placeNew(*this, depth, state);
  } else if (tag.move && existing) {
    DepthState state = DepthState::of(*existing);
    state.merge(tag);
    applyTimelineProperties(*existing, state);
  }
}

void MovieClip::rebuildTo(std::size_t frame) {
  std::map<std::int32_t, DepthState> wanted;
  std::optional<Color> background;
  for (std::size_t f = 0; f <= frame; ++f) {
    for (const swf::Tag* tag : m_timeline->frames[f].controlTags) {
      if (const auto* place = std::get_if<swf::PlaceObject2>(tag)) {
        const std::int32_t depth = depthFromTimeline(place->depth);
        const auto found = wanted.find(depth);
        if (place->characterId) {
          DepthState state = place->move && found != wanted.end() ? found->second : DepthState{};
          state.characterId = *place->characterId;
          state.placedFrame = f;
          state.merge(*place);
          wanted.insert_or_assign(depth, state);
        } else if (place->move && found != wanted.end()) {
          found->second.merge(*place);
        }
      } else if (const auto* remove = std::get_if<swf::RemoveObject2>(tag)) {
        wanted.erase(depthFromTimeline(remove->depth));
      } else if (const auto* color = std::get_if<swf::SetBackgroundColor>(tag)) {
        background = toColor(color->color);
      }
    }
  }
  if (background) context().background = *background;

  // Timeline objects that the target frame has, placed by the same frame, stay; the
  // others leave. Objects made by scripts are not the timeline's business.
  std::vector<std::int32_t> leaving;
  for (const auto& [depth, child] : children()) {
    if (!child->placedFrame()) continue;
    const auto found = wanted.find(depth);
    if (found == wanted.end() || found->second.characterId != child->characterId() ||
        found->second.placedFrame != *child->placedFrame()) {
      leaving.push_back(depth);
    }
  }
  for (const std::int32_t depth : leaving) removeChild(depth);

  for (const auto& [depth, state] : wanted) {
    DisplayObject* existing = childAt(depth);
    if (existing && existing->placedFrame()) {
      applyTimelineProperties(*existing, state);
    } else {
      placeNew(*this, depth, state);
    }
  }
  m_currentFrame = frame;
}

void collectClipsInEventOrder(const std::shared_ptr<MovieClip>& clip, std::vector<std::shared_ptr<MovieClip>>& clips) {
  const auto& children = clip->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (it->second->kind() == DisplayKind::MovieClip) {
      collectClipsInEventOrder(std::static_pointer_cast<MovieClip>(it->second), clips);
    }
  }
  clips.push_back(clip);
}

}  // namespace quindra::engine
