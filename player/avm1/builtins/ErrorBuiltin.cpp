/*
 * Installs the Error class, whose instances find their default message and name on the prototype.
 * The constructor stores a message on the instance when it is given one, and toString reads the
 * message by ordinary member lookup, so either source can supply the text.
 */
#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/builtins/Builtins.h"

namespace quindra::avm1 {
namespace {

constexpr std::string_view kMessage = "message";
constexpr std::string_view kName = "name";
constexpr std::string_view kErrorText = "Error";

const NativeMethod kErrorMethods[] = {
    {"toString", [](Runtime& rt, const Value& self, std::span<const Value>) {
      return Value::string(toString(rt, rt.getMember(self, kMessage)));
    }},
};

}  // namespace

void installErrorBuiltins(Runtime& runtime) {
  Object* prototype = runtime.newObject();
  // The prototype's message and name stand for an error made without a message.
  prototype->define(kMessage, Value::string(std::string(kErrorText)));
  prototype->define(kName, Value::string(std::string(kErrorText)));
  installClass(runtime, {.name = kErrorText,
                         .prototype = prototype,
                         .call = [](Runtime& rt, const Value& self, std::span<const Value> args) {
                           // An undefined argument counts as none, leaving the prototype's message
                           // in view; null is stored like any other value.
                           if (!args.empty() && !args[0].isUndefined()) rt.setMember(self, kMessage, args[0]);
                           return Value::undefined();
                         },
                         .methods = kErrorMethods});
}

}  // namespace quindra::avm1
