/*
 * Builds the script object behind Stage and picks, from its scaleMode, the size its width and
 * height report. The getters work that size out on every read, so a script that sets scaleMode
 * sees the other size at its next read, with no state to bring up to date.
 */
#include "player/engine/StageObject.h"

#include "player/avm1/Broadcaster.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/engine/MovieDefinition.h"
#include "player/engine/ScriptBridge.h"

namespace quindra::engine {

namespace {

using avm1::Runtime;
using avm1::Value;
using Args = std::span<const Value>;

constexpr std::string_view kDefaultScaleMode = "showAll";
constexpr std::string_view kUnscaled = "noScale";
constexpr std::string_view kScaleModeName = "scaleMode";

// The setter of both sizes: a script's write ends here and is dropped.
Value readOnly(Runtime&, const Value&, Args) { return Value::undefined(); }

// A read-only property whose getter reads the size the movie sees, one of its measures.
void defineSize(Runtime& runtime, avm1::Object* stage, std::string_view name, double Point::*viewMeasure,
                double (RectF::*movieMeasure)() const, const StageContext& context) {
  // The getter holds the context by reference and the stage by bare pointer, so both have to
  // outlive it.
  const Value getter = Value::object(runtime.newNativeFunction(
      [&context, stage, viewMeasure, movieMeasure](Runtime& rt, const Value&, Args) {
        // Until there is a view size, an unscaled movie reports its own size too, and 0 while no
        // movie is set.
        if (context.viewSize && stageTellsOfResizing(rt, stage)) return Value::number((*context.viewSize).*viewMeasure);
        return Value::number(context.movie ? (context.movie->stageRect().*movieMeasure)() : 0);
      }));
  stage->properties().defineAccessor(name, {getter, Value::object(runtime.newNativeFunction(readOnly))});
  if (avm1::PropertyMap::Slot* slot = stage->properties().find(name)) slot->flags |= avm1::kDontEnum;
}

}  // namespace

bool stageTellsOfResizing(Runtime& runtime, avm1::Object* stage) {
  const avm1::PropertyMap::Slot* slot = stage->properties().find(kScaleModeName);
  // The slot is read directly, so a getter that a script put on scaleMode is not run; like a value
  // that is no string, it counts as scaled.
  return slot && !slot->accessor && slot->value.isString() &&
         runtime.namesMatch(slot->value.asString(), kUnscaled);
}

avm1::Object* installStageObject(ScriptBridge& bridge) {
  Runtime& runtime = bridge.runtime();
  avm1::Object* stage = runtime.newObject();
  avm1::makeBroadcaster(runtime, stage);
  defineSize(runtime, stage, "width", &Point::x, &RectF::width, bridge.context());
  defineSize(runtime, stage, "height", &Point::y, &RectF::height, bridge.context());
  stage->define(kScaleModeName, Value::string(std::string(kDefaultScaleMode)));
  stage->define("align", Value::string(""));
  runtime.global()->define("Stage", Value::object(stage));
  runtime.addRoot(stage);
  return stage;
}

}  // namespace quindra::engine
