// LocalConnection with no other movie to talk to: connecting and sending fail.
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/builtins/Builtins.h"

namespace quindra::avm1 {
namespace {

// The false is the answer a script tests after connect or send, so it takes its own path for a
// failed connection.
Value refuse(Runtime&, const Value&, std::span<const Value>) { return Value::boolean(false); }
Value nothing(Runtime&, const Value&, std::span<const Value>) { return Value::undefined(); }

// close has nothing to undo, since connect has opened nothing. domain gives the same name whatever
// movie is running.
const NativeMethod kLocalConnectionMethods[] = {
    {"connect", refuse},
    {"send", refuse},
    {"close", nothing},
    {"domain", [](Runtime&, const Value&, std::span<const Value>) { return Value::string("localhost"); }},
};

}  // namespace

// The constructor ignores its arguments and sets up no state on the new object.
void installLocalConnection(Runtime& runtime) {
  installClass(runtime, {.name = "LocalConnection",
                         .prototype = runtime.newObject(),
                         .call = nothing,
                         .methods = kLocalConnectionMethods});
}

}  // namespace quindra::avm1
