#include "player/engine/ClipMethods.h"

#include <cmath>
#include <limits>

#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/NumberText.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/TargetPath.h"
#include "player/engine/ClipGeometry.h"
#include "player/engine/Depth.h"
#include "player/engine/Instantiate.h"
#include "player/engine/MovieClip.h"
#include "player/engine/ScriptBridge.h"
#include "player/engine/TextField.h"

namespace quindra::engine {

namespace {

using avm1::Runtime;
using avm1::Value;
using Args = std::span<const Value>;

constexpr std::uint8_t kFirstVersionWithDepthMethods = 7;
constexpr std::uint8_t kFirstVersionGivenMadeField = 8;

// A length or coordinate a script gives in pixels, in twips; what is not finite is 0.
double twipsOf(Runtime& runtime, const Value& pixels) {
  const double number = avm1::toNumber(runtime, pixels);
  return std::isfinite(number) ? number * kTwipsPerPixel : 0;
}

MovieClip* clipOf(const Value& thisValue) {
  DisplayObject* object = ScriptBridge::displayObjectOf(thisValue);
  return object && object->kind() == DisplayKind::MovieClip ? static_cast<MovieClip*>(object) : nullptr;
}

// The frame a script names, counted from 1, or a label.
void gotoFrameArgument(Runtime& runtime, MovieClip& clip, const Value& frame, bool play) {
  if (frame.isString() && clip.gotoLabel(frame.asString(), play)) return;
  const double number = frame.isString() ? avm1::stringToNumber(frame.asString()) : avm1::toNumber(runtime, frame);
  if (!std::isfinite(number)) return;
  const double index = std::floor(number) - 1;
  const double last = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  clip.gotoFrame(static_cast<std::size_t>(std::clamp(index, 0.0, last)), play);
}

// A method of `this` as a clip; undefined when `this` is no clip.
template <typename F>
avm1::NativeCall clipMethod(F body) {
  return [body](Runtime& runtime, const Value& thisValue, Args args) -> Value {
    MovieClip* clip = clipOf(thisValue);
    return clip ? body(runtime, *clip, args) : Value::undefined();
  };
}

// A method the player offers to SWF 7 movies only: called from an older one it does nothing
// and gives undefined, as if it were not there.
template <typename F>
avm1::NativeCall clipMethodSinceSwf7(F body) {
  return clipMethod([body](Runtime& runtime, MovieClip& clip, Args args) -> Value {
    return runtime.rules().version >= kFirstVersionWithDepthMethods ? body(runtime, clip, args) : Value::undefined();
  });
}

// A clip or other display object a script names by value or by target path from the clip.
DisplayObject* namedObject(ScriptBridge& bridge, MovieClip& clip, const Value& target) {
  if (DisplayObject* object = ScriptBridge::displayObjectOf(target)) return object;
  if (!target.isString()) return nullptr;
  avm1::Object* found = avm1::resolveTargetPath(bridge.runtime(), bridge.objectOf(clip), target.asString());
  return found ? ScriptBridge::displayObjectOf(Value::object(found)) : nullptr;
}

constexpr std::string_view kPointX = "x";
constexpr std::string_view kPointY = "y";

std::optional<Point> pointOf(Runtime& runtime, const Value& value) {
  if (!value.objectOrNull()) return std::nullopt;
  return Point{avm1::toNumber(runtime, runtime.getMember(value, kPointX)),
               avm1::toNumber(runtime, runtime.getMember(value, kPointY))};
}

void setPoint(Runtime& runtime, const Value& value, Point point) {
  runtime.setMember(value, kPointX, Value::number(point.x));
  runtime.setMember(value, kPointY, Value::number(point.y));
}

}  // namespace

avm1::Object* installClipMethods(ScriptBridge& bridge) {
  Runtime& runtime = bridge.runtime();
  const avm1::NativeMethod methods[] = {
      {"play", clipMethod([](Runtime&, MovieClip& clip, Args) {
         clip.play();
         return Value::undefined();
       })},
      {"stop", clipMethod([](Runtime&, MovieClip& clip, Args) {
         clip.stop();
         return Value::undefined();
       })},
      {"nextFrame", clipMethod([](Runtime&, MovieClip& clip, Args) {
         clip.nextFrame();
         return Value::undefined();
       })},
      {"prevFrame", clipMethod([](Runtime&, MovieClip& clip, Args) {
         clip.previousFrame();
         return Value::undefined();
       })},
      {"gotoAndPlay", clipMethod([](Runtime& rt, MovieClip& clip, Args args) {
         gotoFrameArgument(rt, clip, avm1::argumentAt(args, 0), true);
         return Value::undefined();
       })},
      {"gotoAndStop", clipMethod([](Runtime& rt, MovieClip& clip, Args args) {
         gotoFrameArgument(rt, clip, avm1::argumentAt(args, 0), false);
         return Value::undefined();
       })},
      {"duplicateMovieClip", clipMethod([&bridge](Runtime& rt, MovieClip& clip, Args args) {
         const std::string name = avm1::toString(rt, avm1::argumentAt(args, 0));
         const std::int32_t depth = avm1::toInt32(rt, avm1::argumentAt(args, 1));
         const std::shared_ptr<MovieClip> copy = clip.duplicate(name, depth);
         return bridge.valueOf(copy.get());
       })},
      {"attachMovie", clipMethod([&bridge](Runtime& rt, MovieClip& clip, Args args) {
         const std::string linkageName = avm1::toString(rt, avm1::argumentAt(args, 0));
         const std::string name = avm1::toString(rt, avm1::argumentAt(args, 1));
         const std::int32_t depth = avm1::toInt32(rt, avm1::argumentAt(args, 2));
         const std::shared_ptr<MovieClip> attached = clip.attach(linkageName, name, depth);
         if (!attached) return Value::undefined();
         bridge.constructClip(*attached, avm1::argumentAt(args, 3));
         return bridge.valueOf(attached.get());
       })},
      // createTextField(name, depth, x, y, width, height): an empty field at a script depth,
      // replacing what is there.
      {"createTextField", clipMethod([&bridge](Runtime& rt, MovieClip& clip, Args args) {
         const std::int32_t depth = avm1::toInt32(rt, avm1::argumentAt(args, 1));
         if (depth < kMinScriptDepth || depth > kMaxScriptDepth) return Value::undefined();
         const double width = std::max(0.0, twipsOf(rt, avm1::argumentAt(args, 4)));
         const double height = std::max(0.0, twipsOf(rt, avm1::argumentAt(args, 5)));
         const std::shared_ptr<TextField> field = makeScriptTextField(clip.context(), clip.nesting() + 1, {0, 0, width, height});
         if (!field) return Value::undefined();
         field->setName(avm1::toString(rt, avm1::argumentAt(args, 0)));
         Transform placement;
         placement.tx = std::trunc(twipsOf(rt, avm1::argumentAt(args, 2)));
         placement.ty = std::trunc(twipsOf(rt, avm1::argumentAt(args, 3)));
         field->setMatrix(placement);
         field->markTransformScripted();
         const std::shared_ptr<DisplayObject> self = clip.shared_from_this();
         clip.insertChild(depth, field);
         return rt.rules().version >= kFirstVersionGivenMadeField ? bridge.valueOf(field.get()) : Value::undefined();
       })},
      {"createEmptyMovieClip", clipMethod([&bridge](Runtime& rt, MovieClip& clip, Args args) {
         const std::string name = avm1::toString(rt, avm1::argumentAt(args, 0));
         const std::int32_t depth = avm1::toInt32(rt, avm1::argumentAt(args, 1));
         return bridge.valueOf(clip.createEmpty(name, depth).get());
       })},
      // A depth, or the clip of the same parent whose depth this one takes.
      {"swapDepths", clipMethod([](Runtime& rt, MovieClip& clip, Args args) {
         const Value& target = avm1::argumentAt(args, 0);
         if (DisplayObject* other = ScriptBridge::displayObjectOf(target)) {
           if (other->parent() == clip.parent()) clip.swapDepths(other->depth());
         } else if (const double depth = avm1::toNumber(rt, target); std::isfinite(depth)) {
           clip.swapDepths(avm1::toInt32(rt, Value::number(depth)));
         }
         return Value::undefined();
       })},
      {"getBounds", clipMethod([&bridge](Runtime& rt, MovieClip& clip, Args args) {
         const RectF bounds = boundsIn(clip, namedObject(bridge, clip, avm1::argumentAt(args, 0)));
         const Value result = Value::object(rt.newObject());
         rt.setMember(result, "xMin", Value::number(bounds.left));
         rt.setMember(result, "xMax", Value::number(bounds.right));
         rt.setMember(result, "yMin", Value::number(bounds.top));
         rt.setMember(result, "yMax", Value::number(bounds.bottom));
         return result;
       })},
      // hitTest(x, y, shapeFlag) with a stage point, or hitTest(target) for overlapping bounds.
      {"hitTest", clipMethod([&bridge](Runtime& rt, MovieClip& clip, Args args) {
         if (args.size() == 1) {
           const DisplayObject* other = namedObject(bridge, clip, args[0]);
           return Value::boolean(other && !other->isRemoved() && hitsObject(clip, *other));
         }
         if (args.size() < 2) return Value::boolean(false);
         const Point point{avm1::toNumber(rt, args[0]), avm1::toNumber(rt, args[1])};
         return Value::boolean(hitsPoint(clip, point, avm1::toBoolean(rt, avm1::argumentAt(args, 2))));
       })},
      {"localToGlobal", clipMethod([](Runtime& rt, MovieClip& clip, Args args) {
         const Value& target = avm1::argumentAt(args, 0);
         if (const std::optional<Point> local = pointOf(rt, target)) setPoint(rt, target, localToGlobal(clip, *local));
         return Value::undefined();
       })},
      {"globalToLocal", clipMethod([](Runtime& rt, MovieClip& clip, Args args) {
         const Value& target = avm1::argumentAt(args, 0);
         if (const std::optional<Point> global = pointOf(rt, target)) {
           if (const std::optional<Point> local = globalToLocal(clip, *global)) setPoint(rt, target, *local);
         }
         return Value::undefined();
       })},
      {"removeMovieClip", clipMethod([](Runtime&, MovieClip& clip, Args) {
         clip.removeByScript();
         return Value::undefined();
       })},
      {"getDepth", clipMethod([](Runtime&, MovieClip& clip, Args) { return Value::number(clip.depth()); })},
      // A snapshot of no static text, from the class scripts know.
      {"getTextSnapshot", clipMethod([](Runtime& rt, MovieClip&, Args) {
         const Value snapshotClass = rt.getMember(Value::object(rt.global()), "TextSnapshot");
         return Value::object(rt.construct(snapshotClass, {}));
       })},
      {"getNextHighestDepth", clipMethodSinceSwf7([](Runtime&, MovieClip& clip, Args) {
         const auto& children = clip.children();
         const std::int32_t highest = children.empty() ? -1 : children.rbegin()->first;
         return Value::number(std::max(highest + 1, 0));
       })},
      {"getInstanceAtDepth", clipMethodSinceSwf7([&bridge](Runtime& rt, MovieClip& clip, Args args) {
         const double depth = avm1::toNumber(rt, avm1::argumentAt(args, 0));
         if (!std::isfinite(depth)) return Value::undefined();
         return bridge.valueOf(clip.childAt(avm1::toInt32(rt, Value::number(depth))));
       })},
  };
  avm1::Object* prototype = runtime.newObject();
  avm1::installClass(runtime, {.name = "MovieClip",
                               .prototype = prototype,
                               .call = [](Runtime&, const Value&, Args) { return Value::undefined(); },
                               .methods = methods});
  return prototype;
}

}  // namespace quindra::engine
