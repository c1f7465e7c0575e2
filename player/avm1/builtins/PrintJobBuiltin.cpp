// PrintJob with no printer: the job never starts, so addPage and send do nothing.
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/builtins/Builtins.h"

namespace quindra::avm1 {
namespace {

Value refuse(Runtime&, const Value&, std::span<const Value>) { return Value::boolean(false); }
Value nothing(Runtime&, const Value&, std::span<const Value>) { return Value::undefined(); }

const NativeMethod kPrintJobMethods[] = {
    {"start", refuse},
    {"addPage", refuse},
    {"send", nothing},
};

}  // namespace

void installPrintJobBuiltins(Runtime& runtime) {
  installClass(runtime, {.name = "PrintJob", .prototype = runtime.newObject(), .call = nothing, .methods = kPrintJobMethods});
}

}  // namespace quindra::avm1
