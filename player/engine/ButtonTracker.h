// Pointer tracking for push buttons: button instances, and movie clips with a button
// handler (onPress, onRelease, onReleaseOutside, onRollOver, onRollOut, onDragOver,
// onDragOut), which act as buttons whose hit area is what they show. The button under
// the pointer shows its over state; pressed, it shows its down state and holds the pointer
// until the release: released over it, it fires its release (onRelease, the
// overDownToOverUp actions); released elsewhere, its release outside (onReleaseOutside,
// outDownToIdle) and no release. Each transition runs the button's matching condition
// actions, then its handler property, with the button (or clip) as this. Buttons that
// track as menu items are tracked as push buttons.
#pragma once

#include <memory>

#include "player/engine/ButtonHolders.h"
#include "player/engine/CanvasNames.h"
#include "player/engine/DisplayObject.h"

namespace quindra::engine {

class DisplayContainer;
class MovieClip;

class ButtonTracker {
public:
  void pointerMoved(MovieClip& root, Point stagePoint);
  void pointerPressed(MovieClip& root, Point stagePoint);
  void pointerReleased(MovieClip& root, Point stagePoint);
  void reset();

private:
  std::weak_ptr<DisplayObject> m_over;     // under the pointer, with no button held
  std::weak_ptr<DisplayObject> m_pressed;  // held from the press to the release
  bool m_pressedInside = false;
  ButtonHolders m_holders;
};

// The topmost visible button under the point, a button instance or a clip acting as one;
// nullptr when there is none. Inside a clip that acts as a button nothing else takes the
// pointer.
std::shared_ptr<DisplayObject> buttonAt(const DisplayContainer& container, Point stagePoint);

}  // namespace quindra::engine
