// SharedObject kept in memory for as long as the movie plays: getLocal gives the same
// object for the same name, flush succeeds and nothing reaches the disk.
#include <string>

#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/builtins/Builtins.h"

namespace quindra::avm1 {
namespace {

constexpr std::string_view kData = "data";

Value resetData(Runtime& rt, const Value& self, std::span<const Value>) {
  rt.setMember(self, kData, Value::object(rt.newObject()));
  return Value::undefined();
}

const NativeMethod kSharedObjectMethods[] = {
    {"flush", [](Runtime&, const Value&, std::span<const Value>) { return Value::boolean(true); }},
    {"clear", resetData},
    {"close", [](Runtime&, const Value&, std::span<const Value>) { return Value::undefined(); }},
    {"getSize", [](Runtime&, const Value&, std::span<const Value>) { return Value::number(0); }},
};

}  // namespace

void installSharedObject(Runtime& runtime) {
  Object* prototype = runtime.newObject();
  // Each name's object, under the name and the path it was asked for with.
  Object* stores = runtime.newObject();
  runtime.addRoot(prototype);
  runtime.addRoot(stores);
  const NativeMethod statics[] = {
      {"getLocal", [prototype, stores](Runtime& rt, const Value&, std::span<const Value> args) {
        const std::string key = toString(rt, argumentAt(args, 0)) + '\n' +
                                (argumentAt(args, 1).isUndefined() ? std::string() : toString(rt, args[1]));
        if (auto known = stores->getOwn(rt, key)) return *known;
        const Value made = Value::object(rt.make<Object>(prototype));
        resetData(rt, made, {});
        stores->putOwn(rt, key, made);
        return made;
      }},
  };
  installClass(runtime, {.name = "SharedObject",
                         .prototype = prototype,
                         .call = [](Runtime&, const Value&, std::span<const Value>) { return Value::undefined(); },
                         .methods = kSharedObjectMethods,
                         .staticMethods = statics});
}

}  // namespace quindra::avm1
