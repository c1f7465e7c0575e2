// TextSnapshot of a clip with no static text to select: nothing is found or selected.
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/builtins/Builtins.h"

namespace quindra::avm1 {
namespace {

Value nothing(Runtime&, const Value&, std::span<const Value>) { return Value::undefined(); }
Value notFound(Runtime&, const Value&, std::span<const Value>) { return Value::number(-1); }

const NativeMethod kTextSnapshotMethods[] = {
    {"findText", notFound},
    {"getCount", [](Runtime&, const Value&, std::span<const Value>) { return Value::number(0); }},
    {"getSelected", [](Runtime&, const Value&, std::span<const Value>) { return Value::boolean(false); }},
    {"getSelectedText", [](Runtime&, const Value&, std::span<const Value>) { return Value::string(""); }},
    {"getText", [](Runtime&, const Value&, std::span<const Value>) { return Value::string(""); }},
    {"hitTestTextNearPos", notFound},
    {"setSelectColor", nothing},
    {"setSelected", nothing},
};

}  // namespace

void installTextSnapshotBuiltins(Runtime& runtime) {
  installClass(runtime,
               {.name = "TextSnapshot", .prototype = runtime.newObject(), .call = nothing, .methods = kTextSnapshotMethods});
}

}  // namespace quindra::avm1
