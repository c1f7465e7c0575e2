#include "player/engine/ColorObject.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/TargetPath.h"
#include "player/engine/MovieClip.h"
#include "player/engine/ScriptBridge.h"

namespace quindra::engine {

namespace {

using avm1::Runtime;
using avm1::Value;
using Args = std::span<const Value>;

constexpr double kPercent = 100;
// Multipliers are kept in 256ths, cut toward zero, as the file's colour transforms are.
constexpr double kMultiplySteps = 256;
constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;
constexpr std::uint32_t kChannelMask = 0xFF;

// A Color: the object its target named when it was made, kept even once off the stage,
// whose colours it still reads and sets, as the reference player does.
class ColorObject final : public avm1::Object {
public:
  ColorObject(avm1::Object* prototype, std::shared_ptr<DisplayObject> target)
      : Object(prototype), m_target(std::move(target)) {}

  DisplayObject* target() const { return m_target.get(); }

private:
  std::shared_ptr<DisplayObject> m_target;
};

// One channel's pair of a transform object: the multiplier's and the addition's names.
struct ChannelNames {
  std::string_view multiply;
  std::string_view add;
  double ColorTransform::*multiplyField;
  double ColorTransform::*addField;
};

const std::array kChannels = {
    ChannelNames{"ra", "rb", &ColorTransform::redMultiply, &ColorTransform::redAdd},
    ChannelNames{"ga", "gb", &ColorTransform::greenMultiply, &ColorTransform::greenAdd},
    ChannelNames{"ba", "bb", &ColorTransform::blueMultiply, &ColorTransform::blueAdd},
    ChannelNames{"aa", "ab", &ColorTransform::alphaMultiply, &ColorTransform::alphaAdd},
};

DisplayObject* targetOf(const Value& thisValue) {
  const auto* color = dynamic_cast<const ColorObject*>(thisValue.objectOrNull());
  return color ? color->target() : nullptr;
}

// The display object a constructor's argument names: a clip, or a target path from _root.
std::shared_ptr<DisplayObject> namedTarget(ScriptBridge& bridge, const Value& target) {
  DisplayObject* object = ScriptBridge::displayObjectOf(target);
  if (!object && target.isString() && bridge.context().root) {
    avm1::Object* found =
        avm1::resolveTargetPath(bridge.runtime(), bridge.objectOf(*bridge.context().root), target.asString());
    if (found) object = ScriptBridge::displayObjectOf(Value::object(found));
  }
  return object ? object->shared_from_this() : nullptr;
}

// A number a transform takes; NaN and infinities count as 0.
double finiteOrZero(Runtime& runtime, const Value& value) {
  const double number = avm1::toNumber(runtime, value);
  return std::isfinite(number) ? number : 0;
}

double multiplierOf(double percent) { return std::trunc(percent / kPercent * kMultiplySteps) / kMultiplySteps; }

}  // namespace

void installColorClass(ScriptBridge& bridge) {
  Runtime& runtime = bridge.runtime();
  avm1::Object* prototype = runtime.newObject();
  const avm1::NativeMethod methods[] = {
      {"setRGB", [](Runtime& rt, const Value& self, Args args) {
         DisplayObject* target = targetOf(self);
         if (!target) return Value::undefined();
         const auto rgb = static_cast<std::uint32_t>(avm1::toInt32(rt, avm1::argumentAt(args, 0)));
         ColorTransform colors = target->colorTransform();
         colors.redMultiply = colors.greenMultiply = colors.blueMultiply = 0;
         colors.redAdd = (rgb >> kRedShift) & kChannelMask;
         colors.greenAdd = (rgb >> kGreenShift) & kChannelMask;
         colors.blueAdd = rgb & kChannelMask;
         target->setColorTransform(colors);
         return Value::undefined();
       }},
      {"getRGB", [](Runtime&, const Value& self, Args) {
         const DisplayObject* target = targetOf(self);
         if (!target) return Value::undefined();
         const ColorTransform& colors = target->colorTransform();
         const auto channel = [](double add) {
           return static_cast<std::uint32_t>(static_cast<std::int32_t>(add)) & kChannelMask;
         };
         return Value::number((channel(colors.redAdd) << kRedShift) | (channel(colors.greenAdd) << kGreenShift) |
                              channel(colors.blueAdd));
       }},
      // Only the channels the object names change.
      {"setTransform", [](Runtime& rt, const Value& self, Args args) {
         DisplayObject* target = targetOf(self);
         const Value& given = avm1::argumentAt(args, 0);
         if (!target || !given.objectOrNull()) return Value::undefined();
         ColorTransform colors = target->colorTransform();
         for (const ChannelNames& channel : kChannels) {
           if (const Value multiply = rt.getMember(given, channel.multiply); !multiply.isUndefined()) {
             colors.*channel.multiplyField = multiplierOf(finiteOrZero(rt, multiply));
           }
           if (const Value add = rt.getMember(given, channel.add); !add.isUndefined()) {
             colors.*channel.addField = std::trunc(finiteOrZero(rt, add));
           }
         }
         target->setColorTransform(colors);
         return Value::undefined();
       }},
      {"getTransform", [](Runtime& rt, const Value& self, Args) {
         const DisplayObject* target = targetOf(self);
         if (!target) return Value::undefined();
         const ColorTransform& colors = target->colorTransform();
         const Value result = Value::object(rt.newObject());
         for (const ChannelNames& channel : kChannels) {
           rt.setMember(result, channel.multiply, Value::number(colors.*channel.multiplyField * kPercent));
           rt.setMember(result, channel.add, Value::number(colors.*channel.addField));
         }
         return result;
       }},
  };
  avm1::installClass(runtime, {.name = "Color",
                               .prototype = prototype,
                               .call = [](Runtime&, const Value&, Args) { return Value::undefined(); },
                               .construct = [&bridge, prototype](Runtime& rt, Args args) -> avm1::Object* {
                                 return rt.make<ColorObject>(prototype, namedTarget(bridge, avm1::argumentAt(args, 0)));
                               },
                               .methods = methods});
}

}  // namespace quindra::engine
