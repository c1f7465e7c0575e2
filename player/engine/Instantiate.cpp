#include "player/engine/Instantiate.h"

#include <string>

#include "player/engine/Button.h"
#include "player/engine/MovieClip.h"
#include "player/engine/MovieDefinition.h"
#include "player/engine/StaticGraphics.h"
#include "player/engine/TextField.h"

namespace quindra::engine {

namespace {

// Whether the stage's limits let one more object be made at that nesting; reports what is not.
bool withinLimits(StageContext& context, const std::string& what, int nesting) {
  if (nesting > context.limits.maxNesting) {
    context.report(what + " not placed: objects nested deeper than " + std::to_string(context.limits.maxNesting));
    return false;
  }
  if (context.objectCount >= context.limits.maxObjects) {
    context.report(what + " not placed: the stage holds " + std::to_string(context.limits.maxObjects) + " objects");
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<DisplayObject> instantiate(StageContext& context, const MovieHandle& movie, std::uint16_t characterId,
                                           int nesting) {
  const std::string what = "character " + std::to_string(characterId);
  if (!withinLimits(context, what, nesting)) return nullptr;
  const Character* character = movie->character(characterId);
  if (!character) {
    context.report(what + " not placed: not defined");
    return nullptr;
  }
  if (const auto* shape = std::get_if<ShapeCharacter>(character)) {
    return std::make_shared<ShapeInstance>(context, characterId, nesting, *shape);
  }
  if (const auto* text = std::get_if<StaticTextCharacter>(character)) {
    return std::make_shared<StaticTextInstance>(context, characterId, nesting, *text);
  }
  if (const auto* field = std::get_if<EditTextCharacter>(character)) {
    return std::make_shared<TextField>(context, characterId, nesting, *field);
  }
  if (const auto* button = std::get_if<ButtonCharacter>(character)) {
    return std::make_shared<Button>(context, characterId, nesting, *button, movie);
  }
  if (const auto* sprite = std::get_if<SpriteCharacter>(character)) {
    return std::make_shared<MovieClip>(context, characterId, nesting, sprite->timeline, movie);
  }
  context.report(what + " not placed: a font");
  return nullptr;
}

std::shared_ptr<TextField> makeScriptTextField(StageContext& context, int nesting, const RectF& bounds) {
  if (!withinLimits(context, "text field", nesting)) return nullptr;
  return std::make_shared<TextField>(context, nesting, bounds);
}

std::shared_ptr<MovieClip> instantiateEmptyClip(StageContext& context, const MovieHandle& movie, int nesting) {
  if (!withinLimits(context, "empty clip", nesting)) return nullptr;
  return std::make_shared<MovieClip>(context, kNoCharacter, nesting, emptyTimeline(), movie);
}

}  // namespace quindra::engine
