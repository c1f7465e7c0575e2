#include "player/engine/ButtonTracker.h"

#include <string_view>

#include "player/engine/Button.h"
#include "player/engine/DisplayHitTest.h"
#include "player/engine/MovieClip.h"

namespace quindra::engine {

namespace {

enum class Transition {
  RollOver,        // idle to over-up
  RollOut,         // over-up to idle
  Press,           // over-up to over-down
  Release,         // over-down to over-up
  DragOut,         // over-down to out-down
  DragOver,        // out-down to over-down
  ReleaseOutside,  // out-down to idle
};

bool conditionHolds(const swf::ButtonCondAction& condition, Transition transition) {
  switch (transition) {
    case Transition::RollOver: return condition.idleToOverUp;
    case Transition::RollOut: return condition.overUpToIdle;
    case Transition::Press: return condition.overUpToOverDown;
    case Transition::Release: return condition.overDownToOverUp;
    case Transition::DragOut: return condition.overDownToOutDown;
    case Transition::DragOver: return condition.outDownToOverDown;
    case Transition::ReleaseOutside: return condition.outDownToIdle;
  }
  return false;
}

std::string_view handlerName(Transition transition) {
  switch (transition) {
    case Transition::RollOver: return "onRollOver";
    case Transition::RollOut: return "onRollOut";
    case Transition::Press: return "onPress";
    case Transition::Release: return "onRelease";
    case Transition::DragOut: return "onDragOut";
    case Transition::DragOver: return "onDragOver";
    case Transition::ReleaseOutside: return "onReleaseOutside";
  }
  return {};
}

// An enabled clip with a handler for any button transition acts as a button (not the main
// timeline).
bool actsAsButton(MovieClip& clip) { return clip.parent() && clip.isEnabled() && clip.hasButtonHandler(); }

// Button instances change their look; a clip acting as a button looks as it does.
void setLook(DisplayObject& target, Button::Look look) {
  if (target.kind() == DisplayKind::Button) static_cast<Button&>(target).setLook(look);
}

void fire(const std::shared_ptr<DisplayObject>& target, Transition transition) {
  ScriptHost& scripts = *target->context().scripts;
  if (target->kind() == DisplayKind::Button) {
    for (const swf::ButtonCondAction& condition : static_cast<Button&>(*target).definition().actions) {
      if (target->isRemoved()) return;
      MovieClip* timeline = target->parentClip();
      if (timeline && conditionHolds(condition, transition)) scripts.runActions(*timeline, condition.actions);
    }
  }
  if (!target->isRemoved()) scripts.callHandler(*target, handlerName(transition));
}

bool isOver(const DisplayObject& target, Point stagePoint) {
  if (target.kind() == DisplayKind::Button) return static_cast<const Button&>(target).hitTest(stagePoint);
  return hitTestShown(target, stagePoint);
}

// Edges a point on them may hit although rounding puts it just outside the drawn bounds.
constexpr double kBoundsMargin = 1;

// Whether the point misses the object and all it holds, as what it drew at the last update
// shows: it and its containers unchanged since, no button among it (whose hit area may
// lie outside what it draws), and the point outside what it covered.
bool missesDrawn(const RectF& bounds, bool holdsButton, Point stagePoint) {
  return !holdsButton && !bounds.inflated(kBoundsMargin).contains(stagePoint);
}

std::shared_ptr<DisplayObject> buttonWithin(const DisplayContainer& container, bool containersUnchanged,
                                            Point stagePoint);

// The child if it is a button under the point, or the button under it among what it holds.
std::shared_ptr<DisplayObject> buttonOf(const std::shared_ptr<DisplayObject>& child, bool containersUnchanged,
                                        Point stagePoint) {
  if (child->kind() == DisplayKind::Button) {
    return static_cast<const Button&>(*child).isEnabled() && isOver(*child, stagePoint) ? child : nullptr;
  }
  if (child->kind() != DisplayKind::MovieClip) return nullptr;
  auto& clip = static_cast<MovieClip&>(*child);
  if (actsAsButton(clip)) return isOver(clip, stagePoint) ? child : nullptr;
  return buttonWithin(clip, containersUnchanged && !clip.isChanged(), stagePoint);
}

// buttonAt(), knowing whether container and those above it are unchanged since drawn. With
// nothing changed inside either, the children are passed over by how they were drawn, held
// together, without reading each.
std::shared_ptr<DisplayObject> buttonWithin(const DisplayContainer& container, bool containersUnchanged,
                                            Point stagePoint) {
  if (containersUnchanged && !container.hasChangeInside()) {
    for (const DisplayContainer::DrawnChild& drawn : container.drawnChildren()) {
      if (drawn.kind != DisplayKind::Button && drawn.kind != DisplayKind::MovieClip) continue;
      if (missesDrawn(drawn.bounds, drawn.holdsButton, stagePoint)) continue;
      if (auto found = buttonOf(drawn.object->shared_from_this(), true, stagePoint)) return found;
    }
    return nullptr;
  }
  const auto& children = container.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const std::shared_ptr<DisplayObject>& child = it->second;
    if (!child->isVisible() || child->clipDepth() || child->isRemoved()) continue;
    const DrawnPlace& drawn = child->drawnPlace();
    const bool unchanged = containersUnchanged && !child->isChanged() && !child->hasChangeInside();
    if (child->kind() == DisplayKind::MovieClip && unchanged && missesDrawn(drawn.bounds, drawn.holdsButton, stagePoint)) {
      continue;
    }
    if (auto found = buttonOf(child, containersUnchanged, stagePoint)) return found;
  }
  return nullptr;
}

// The button, unless it has left the stage or, a clip, stopped acting as one meanwhile
// (disabled, or its handlers gone).
std::shared_ptr<DisplayObject> live(const std::weak_ptr<DisplayObject>& target) {
  std::shared_ptr<DisplayObject> held = target.lock();
  if (!held || held->isRemoved()) return nullptr;
  if (held->kind() == DisplayKind::MovieClip && !actsAsButton(static_cast<MovieClip&>(*held))) return nullptr;
  return held;
}

}  // namespace

std::shared_ptr<DisplayObject> buttonAt(const DisplayContainer& container, Point stagePoint) {
  bool containersUnchanged = true;
  for (const DisplayObject* up = &container; up && containersUnchanged; up = up->parent()) {
    containersUnchanged = !up->isChanged();
  }
  return buttonWithin(container, containersUnchanged, stagePoint);
}

void ButtonTracker::pointerMoved(MovieClip& root, Point stagePoint) {
  if (const std::shared_ptr<DisplayObject> pressed = live(m_pressed)) {
    const bool inside = isOver(*pressed, stagePoint);
    if (inside == m_pressedInside) return;
    m_pressedInside = inside;
    setLook(*pressed, inside ? Button::Look::Down : Button::Look::Over);
    fire(pressed, inside ? Transition::DragOver : Transition::DragOut);
    return;
  }
  m_pressed.reset();
  const std::shared_ptr<DisplayObject> now = m_holders.anyUnder(root) ? buttonAt(root, stagePoint) : nullptr;
  const std::shared_ptr<DisplayObject> before = live(m_over);
  if (now == before) return;
  m_over = now;
  if (before) {
    setLook(*before, Button::Look::Up);
    fire(before, Transition::RollOut);
  }
  if (now && !now->isRemoved()) {
    setLook(*now, Button::Look::Over);
    fire(now, Transition::RollOver);
  }
}

void ButtonTracker::pointerPressed(MovieClip& root, Point stagePoint) {
  pointerMoved(root, stagePoint);
  if (live(m_pressed)) return;  // a second press without a release in between
  const std::shared_ptr<DisplayObject> over = live(m_over);
  if (!over) return;
  m_pressed = over;
  m_pressedInside = true;
  setLook(*over, Button::Look::Down);
  fire(over, Transition::Press);
}

void ButtonTracker::pointerReleased(MovieClip& root, Point stagePoint) {
  pointerMoved(root, stagePoint);
  const std::shared_ptr<DisplayObject> pressed = live(m_pressed);
  m_pressed.reset();
  if (pressed) {
    if (m_pressedInside) {
      setLook(*pressed, Button::Look::Over);
      m_over = pressed;
      fire(pressed, Transition::Release);
    } else {
      setLook(*pressed, Button::Look::Up);
      m_over.reset();
      fire(pressed, Transition::ReleaseOutside);
    }
  }
  pointerMoved(root, stagePoint);
}

void ButtonTracker::reset() {
  m_over.reset();
  m_pressed.reset();
  m_pressedInside = false;
  m_holders.forget();
}

}  // namespace quindra::engine
