#include "player/engine/FieldMethods.h"

#include <algorithm>
#include <limits>
#include <string>

#include "player/avm1/Broadcaster.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/Utf16.h"
#include "player/engine/Depth.h"
#include "player/engine/DisplayContainer.h"
#include "player/engine/FieldProperties.h"
#include "player/engine/ScriptBridge.h"
#include "player/engine/TextField.h"

namespace quindra::engine {

namespace {

using avm1::Runtime;
using avm1::Value;
using Args = std::span<const Value>;

TextField* fieldOf(const Value& thisValue) {
  DisplayObject* object = ScriptBridge::displayObjectOf(thisValue);
  return object && object->kind() == DisplayKind::TextField ? static_cast<TextField*>(object) : nullptr;
}

// A method of `this` as a field; undefined when `this` is none.
template <typename F>
avm1::NativeCall fieldMethod(F body) {
  return [body](Runtime& runtime, const Value& thisValue, Args args) -> Value {
    TextField* field = fieldOf(thisValue);
    return field ? body(runtime, *field, args) : Value::undefined();
  };
}

struct Range {
  std::size_t begin;
  std::size_t end;
};

std::size_t indexOf(Runtime& runtime, const Value& value) {
  const double index = avm1::toInteger(runtime, value);
  constexpr auto kLast = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  return static_cast<std::size_t>(std::clamp(index, 0.0, kLast));
}

// The range the first `count` arguments name: none for the whole text, one for a character
// (a negative index is the first), two for a begin and an end; an end before its begin
// stands for the character at the begin.
Range rangeOf(Runtime& runtime, Args args, std::size_t count) {
  constexpr Range kWhole{0, std::numeric_limits<std::size_t>::max()};
  if (count == 0 || args[0].isUndefined()) return kWhole;
  const std::size_t begin = indexOf(runtime, args[0]);
  if (count == 1 || args[1].isUndefined()) return {begin, begin + 1};
  const double end = avm1::toInteger(runtime, args[1]);
  return {begin, end < static_cast<double>(begin) ? begin + 1 : indexOf(runtime, args[1])};
}

}  // namespace

avm1::Object* installFieldMethods(ScriptBridge& bridge) {
  Runtime& runtime = bridge.runtime();
  const avm1::NativeMethod methods[] = {
      {"getDepth", fieldMethod([](Runtime&, TextField& field, Args) { return Value::number(field.depth()); })},
      // Only fields at script depths leave, as with clips.
      {"removeTextField", fieldMethod([](Runtime&, TextField& field, Args) {
         DisplayContainer* container = field.parent();
         if (container && isScriptDepth(field.depth())) {
           const std::shared_ptr<DisplayObject> self = field.shared_from_this();
           container->removeChild(field.depth());
         }
         return Value::undefined();
       })},
      {"getTextFormat", fieldMethod([&bridge](Runtime& rt, TextField& field, Args args) {
         const Range range = rangeOf(rt, args, std::min<std::size_t>(args.size(), 2));
         return bridge.textFormats().make(field.textFormat(range.begin, range.end));
       })},
      // The format comes last, after the range.
      {"setTextFormat", fieldMethod([&bridge](Runtime& rt, TextField& field, Args args) {
         if (args.empty() || !args.back().isObject()) return Value::undefined();
         const Range range = rangeOf(rt, args, std::min<std::size_t>(args.size() - 1, 2));
         field.setTextFormat(range.begin, range.end, bridge.textFormats().read(args.back()));
         return Value::undefined();
       })},
      {"getNewTextFormat", fieldMethod([&bridge](Runtime&, TextField& field, Args) {
         return bridge.textFormats().make(field.newTextFormat());
       })},
      {"setNewTextFormat", fieldMethod([&bridge](Runtime&, TextField& field, Args args) {
         const Value& format = avm1::argumentAt(args, 0);
         if (format.isObject()) field.setNewTextFormat(bridge.textFormats().read(format));
         return Value::undefined();
       })},
      // Replaces the selection by the text, leaving the caret after it; a field without the
      // focus has its caret at its start.
      {"replaceSel", fieldMethod([&bridge](Runtime& rt, TextField& field, Args args) {
         InputState& input = bridge.context().input;
         const bool focused = input.focus.lock().get() == &field;
         std::u16string text = avm1::toUtf16(field.text());
         const std::size_t begin = focused ? std::min(input.selectionBegin, text.size()) : 0;
         const std::size_t end = focused ? std::clamp(input.selectionEnd, begin, text.size()) : 0;
         const std::u16string inserted = avm1::toUtf16(avm1::toString(rt, avm1::argumentAt(args, 0)));
         text.replace(begin, end - begin, inserted);
         setShownText(bridge, rt, field, avm1::toUtf8(text));
         if (focused) input.selectionBegin = input.selectionEnd = begin + inserted.size();
         return Value::undefined();
       })},
  };
  avm1::Object* prototype = runtime.newObject();
  // Each field holds its own listeners (ScriptBridge gives them), the prototype the methods.
  avm1::makeBroadcaster(runtime, prototype);
  avm1::installClass(runtime, {.name = "TextField",
                               .prototype = prototype,
                               .call = [](Runtime&, const Value&, Args) { return Value::undefined(); },
                               .methods = methods});
  return prototype;
}

}  // namespace quindra::engine
