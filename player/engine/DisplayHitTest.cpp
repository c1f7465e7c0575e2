#include "player/engine/DisplayHitTest.h"

#include <optional>

#include "player/engine/Button.h"
#include "player/engine/CharacterHitTest.h"

namespace quindra::engine {

namespace {

// A shape's or a text's character is hit by itself, with nothing inside it to follow.
constexpr int kLeafNesting = 1;

bool hitTest(const DisplayObject& object, Point stagePoint, bool hiddenHit) {
  if ((!hiddenHit && !object.isVisible()) || object.clipDepth() || object.isRemoved()) return false;
  switch (object.kind()) {
    case DisplayKind::Button:
      return static_cast<const Button&>(object).hitTest(stagePoint);
    case DisplayKind::MovieClip:
      for (const auto& entry : static_cast<const DisplayContainer&>(object).children()) {
        if (hitTest(*entry.second, stagePoint, hiddenHit)) return true;
      }
      return false;
    case DisplayKind::Shape:
    case DisplayKind::StaticText:
    case DisplayKind::TextField:
      break;
  }
  const std::optional<Transform> inverse = object.toStage().inverted();
  // A field's box may have grown or shrunk since its definition, or it may have none.
  if (object.kind() == DisplayKind::TextField) return inverse && object.localBounds().contains(inverse->apply(stagePoint));
  return inverse &&
         hitTestCharacter(*object.context().movie, object.characterId(), inverse->apply(stagePoint), kLeafNesting);
}

}  // namespace

bool hitTestShown(const DisplayObject& object, Point stagePoint) { return hitTest(object, stagePoint, false); }

bool hitTestShapes(const DisplayObject& object, Point stagePoint) { return hitTest(object, stagePoint, true); }

}  // namespace quindra::engine
