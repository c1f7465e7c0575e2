// Sound with no sound output: every method is there, volume, pan and transform keep what
// a script set, and nothing plays.
#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/builtins/Builtins.h"

namespace quindra::avm1 {
namespace {

constexpr double kFullVolume = 100;
constexpr double kCentrePan = 0;
constexpr std::string_view kTransformChannels[] = {"ll", "lr", "rl", "rr"};
constexpr double kDefaultTransform[] = {100, 0, 0, 100};

class SoundObject : public Object {
public:
  using Object::Object;
  double volume = kFullVolume;
  double pan = kCentrePan;
  double transform[4] = {kDefaultTransform[0], kDefaultTransform[1], kDefaultTransform[2], kDefaultTransform[3]};
};

SoundObject* soundOf(const Value& value) { return dynamic_cast<SoundObject*>(value.objectOrNull()); }

Value nothing(Runtime&, const Value&, std::span<const Value>) { return Value::undefined(); }
Value zero(Runtime&, const Value&, std::span<const Value>) { return Value::number(0); }

const NativeMethod kSoundMethods[] = {
    {"attachSound", nothing},
    {"loadSound", nothing},
    {"start", nothing},
    {"stop", nothing},
    {"getBytesLoaded", zero},
    {"getBytesTotal", zero},
    {"setVolume", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      if (SoundObject* sound = soundOf(self)) sound->volume = toInteger(rt, argumentAt(args, 0));
      return Value::undefined();
    }},
    {"getVolume", [](Runtime&, const Value& self, std::span<const Value>) {
      const SoundObject* sound = soundOf(self);
      return sound ? Value::number(sound->volume) : Value::undefined();
    }},
    {"setPan", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      if (SoundObject* sound = soundOf(self)) sound->pan = toInteger(rt, argumentAt(args, 0));
      return Value::undefined();
    }},
    {"getPan", [](Runtime&, const Value& self, std::span<const Value>) {
      const SoundObject* sound = soundOf(self);
      return sound ? Value::number(sound->pan) : Value::undefined();
    }},
    {"setTransform", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      SoundObject* sound = soundOf(self);
      const Value& given = argumentAt(args, 0);
      if (!sound || !given.isObject()) return Value::undefined();
      for (std::size_t i = 0; i < std::size(kTransformChannels); ++i) {
        const Value channel = rt.getMember(given, kTransformChannels[i]);
        if (!channel.isUndefined()) sound->transform[i] = toInteger(rt, channel);
      }
      return Value::undefined();
    }},
    {"getTransform", [](Runtime& rt, const Value& self, std::span<const Value>) {
      const SoundObject* sound = soundOf(self);
      if (!sound) return Value::undefined();
      Object* result = rt.newObject();
      for (std::size_t i = 0; i < std::size(kTransformChannels); ++i) {
        result->putOwn(rt, kTransformChannels[i], Value::number(sound->transform[i]));
      }
      return Value::object(result);
    }},
};

}  // namespace

void installSoundBuiltins(Runtime& runtime) {
  Object* prototype = runtime.newObject();
  runtime.addRoot(prototype);
  installClass(runtime, {.name = "Sound",
                         .prototype = prototype,
                         .call = nothing,
                         .construct = [prototype](Runtime& rt, std::span<const Value>) -> Object* {
                           return rt.make<SoundObject>(prototype);
                         },
                         .methods = kSoundMethods});
}

}  // namespace quindra::avm1
