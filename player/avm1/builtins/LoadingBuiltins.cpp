// LoadVars and the global loading functions. Files come through the runtime's LoadQueue,
// so whatever a script asks for arrives on a later frame, or fails there.
#include <string>

#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/UrlEncoding.h"
#include "player/avm1/builtins/Builtins.h"
#include "player/avm1/builtins/Loading.h"

namespace quindra::avm1 {
namespace {

constexpr std::string_view kLoadedName = "loaded";
constexpr std::string_view kOnDataName = "onData";
constexpr std::string_view kOnLoadName = "onLoad";
constexpr std::string_view kBytesName = "_bytesLoaded";  // hidden: how much the last load brought
constexpr std::string_view kContentType = "application/x-www-form-urlencoded";

Value doNothing(Runtime&, const Value&, std::span<const Value>) { return Value::undefined(); }
Value refused(Runtime&, const Value&, std::span<const Value>) { return Value::boolean(false); }

// Sets one member of target for each name=value pair, always as a string: "a=1&b=2" gives a the
// text "1" and b the text "2". A repeated name is set again, so its last value stays. Each pair
// costs the script one unit of work.
void decodeInto(Runtime& runtime, const Value& target, std::string_view text) {
  for (const auto& [name, value] : decodeForm(text)) {
    runtime.spendWork(1);
    runtime.setMember(target, name, Value::string(value));
  }
}

// Completion of LoadVars.load: the text, or undefined, goes to the object's onData.
Value deliverToOnData(Runtime& rt, const Value& self, std::span<const Value> args) {
  const Value data = argumentAt(args, 0);
  // The size is recorded before onData runs, so a handler that asks getBytesLoaded sees this
  // load's figure. Undefined data has no size to record.
  if (Object* object = self.objectOrNull(); object && data.isString()) {
    object->define(kBytesName, Value::number(static_cast<double>(data.asString().size())));
  }
  const Value arg[] = {data};
  // onData is called by name, so a function the movie has assigned takes the place of the default
  // one below, and receives the raw text.
  rt.callMethod(self, kOnDataName, arg);
  return Value::undefined();
}

// Completion of loadVariables: the pairs go straight into the target, with no onData or onLoad
// call. A load that brought no text changes nothing.
Value deliverVariables(Runtime& rt, const Value& self, std::span<const Value> args) {
  const Value data = argumentAt(args, 0);
  if (data.isString()) decodeInto(rt, self, data.asString());
  return Value::undefined();
}

// Queues a file and returns the queue's answer at once. The completion is wrapped as a script
// function and is later run with self as its object and the file's text as its argument.
bool requestFile(Runtime& rt, std::string address, NativeCall completion, const Value& self) {
  return rt.loads().request(rt, {.address = std::move(address),
                                 .completion = rt.newNativeFunction(std::move(completion)),
                                 .self = self,
                                 .extra = Value::undefined()});
}

const NativeMethod kLoadVarsMethods[] = {
    {"load", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      if (args.empty() || !self.isObject()) return Value::boolean(false);
      // The flag is reset before the request, so a script that polls it does not take an earlier
      // load's true for this one.
      rt.setMember(self, kLoadedName, Value::boolean(false));
      // True means that the request was taken, not that the file has arrived; the outcome comes
      // through onData and onLoad.
      return Value::boolean(requestFile(rt, toString(rt, args[0]), deliverToOnData, self));
    }},
    // No network and no page to show: nothing is ever sent.
    {"send", refused},
    {"sendAndLoad", [](Runtime& rt, const Value&, std::span<const Value> args) {
      // Unlike send, this one tells the host what was refused, with the address the script gave.
      rt.loads().report("LoadVars.sendAndLoad refused: nothing is sent from a desktop player (" +
                        toString(rt, argumentAt(args, 0)) + ")");
      return Value::boolean(false);
    }},
    {"decode", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      if (self.isObject() && !args.empty()) decodeInto(rt, self, toString(rt, args[0]));
      return Value::undefined();
    }},
    {"toString", [](Runtime& rt, const Value& self, std::span<const Value>) {
      std::string out;
      // Builds the form text that decode reads back, with names and values escaped so that an & or
      // = inside them cannot be taken for a separator. Members a = 1 and b = 2, enumerated in that
      // order, give "a=1&b=2".
      for (const std::string& name : rt.enumerate(self)) {
        const Value value = rt.getMember(self, name);
        // Methods and handlers such as an assigned onLoad are not variables and stay out of the
        // text.
        if (value.isObject() && value.asObject()->isCallable()) continue;
        // The separator goes before each pair but the first, judged by the output so far, so a
        // skipped function leaves no stray &.
        if (!out.empty()) out += '&';
        out += escapeText(name) + '=' + escapeText(toString(rt, value));
        // The limit is checked after each pair, which stops a huge object early instead of after
        // the whole text is built.
        rt.checkStringLength(out.size());
      }
      return Value::string(std::move(out));
    }},
    {"getBytesLoaded", [](Runtime& rt, const Value& self, std::span<const Value>) {
      return rt.getMember(self, kBytesName);
    }},
    {"getBytesTotal", [](Runtime& rt, const Value& self, std::span<const Value>) {
      // A file is delivered whole, so the total is the same member as the loaded count; both are
      // undefined until a load has recorded it.
      return rt.getMember(self, kBytesName);
    }},
    {"addRequestHeader", doNothing},
    // What a loaded file does unless the movie says otherwise: its pairs become members.
    {kOnDataName, [](Runtime& rt, const Value& self, std::span<const Value> args) {
      const Value data = argumentAt(args, 0);
      // Anything but a string means that the load failed; an empty file is still a string and
      // counts as loaded.
      const bool ok = data.isString();
      if (ok) {
        decodeInto(rt, self, data.asString());
        // Set after decoding, so a pair named "loaded" in the file cannot leave its own text
        // there, and before onLoad, so the handler already sees true.
        rt.setMember(self, kLoadedName, Value::boolean(true));
      }
      const Value arg[] = {Value::boolean(ok)};
      rt.callMethod(self, kOnLoadName, arg);
      return Value::undefined();
    }},
    {kOnLoadName, doNothing},
};

// kDontEnum keeps contentType out of enumeration, and so out of the text that toString builds.
const NativeConstant kLoadVarsConstants[] = {
    {"contentType", Value::string(std::string(kContentType)), kDontEnum},
};

// The target of loadVariables: a clip or a path to one as GetURL2 would take it.
Value targetArgument(Runtime& rt, const Value& self, const Value& target) {
  // An object is taken as it is and a missing target means the calling object. Anything else is
  // read as a name on the global object, which may find nothing; loadVariablesInto deals with
  // that.
  if (target.isObject()) return target;
  if (target.isUndefined()) return self;
  return rt.getMember(Value::object(rt.global()), toString(rt, target));
}

// The target of loadMovie: a path or a level's name goes to the host as it is, which knows
// the stage.
Value movieTarget(const Value& self, const Value& target) {
  if (target.isUndefined()) return self;
  return target;
}

// A level given by number, as its name.
Value levelArgument(Runtime& rt, const Value& level) {
  // The number passes through toInteger before it becomes text, so both 3 and "3" give "_level3".
  return Value::string("_level" + toString(rt, Value::number(toInteger(rt, level))));
}

const NativeMethod kLoadingFunctions[] = {
    {"getURL", [](Runtime& rt, const Value&, std::span<const Value> args) {
      refuseGetUrl(rt, toString(rt, argumentAt(args, 0)));
      return Value::undefined();
    }},
    {"loadVariables", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      loadVariablesInto(rt, toString(rt, argumentAt(args, 0)), targetArgument(rt, self, argumentAt(args, 1)));
      return Value::undefined();
    }},
    {"loadVariablesNum", [](Runtime& rt, const Value&, std::span<const Value> args) {
      const std::string level = "_level" + toString(rt, Value::number(toInteger(rt, argumentAt(args, 1))));
      // The level is resolved now, not when the file arrives; loadMovieNum below passes only its
      // name.
      loadVariablesInto(rt, toString(rt, argumentAt(args, 0)), rt.getMember(Value::object(rt.global()), level));
      return Value::undefined();
    }},
    {"loadMovie", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      rt.loads().requestMovie(toString(rt, argumentAt(args, 0)), movieTarget(self, argumentAt(args, 1)));
      return Value::undefined();
    }},
    {"loadMovieNum", [](Runtime& rt, const Value&, std::span<const Value> args) {
      rt.loads().requestMovie(toString(rt, argumentAt(args, 0)), levelArgument(rt, argumentAt(args, 1)));
      return Value::undefined();
    }},
    {"unloadMovieNum", [](Runtime& rt, const Value&, std::span<const Value> args) {
      // Unloading uses the same request as loading, with an empty address in place of a file.
      rt.loads().requestMovie({}, levelArgument(rt, argumentAt(args, 0)));
      return Value::undefined();
    }},
};

}  // namespace

void loadVariablesInto(Runtime& runtime, std::string address, const Value& target) {
  // A target that could not be resolved is reported by address and no file is requested. The
  // script itself gets no sign of it, as loadVariables returns undefined either way.
  if (!target.isObject()) {
    runtime.loads().report("loadVariables of \"" + address + "\": no such target");
    return;
  }
  requestFile(runtime, std::move(address), deliverVariables, target);
}

void refuseGetUrl(Runtime& runtime, std::string_view address) {
  runtime.loads().report("getURL refused: a desktop player opens no page (\"" + std::string(address) + "\")");
}

void installLoadingBuiltins(Runtime& runtime) {
  Object* prototype = runtime.newObject();
  // Constants go on the prototype, so every LoadVars object reads the same contentType until it is
  // given its own.
  defineConstants(prototype, kLoadVarsConstants);
  installClass(runtime, {.name = "LoadVars",
                         .prototype = prototype,
                         .call = doNothing,
                         .methods = kLoadVarsMethods});
  defineMethods(runtime, runtime.global(), kLoadingFunctions);
}

}  // namespace quindra::avm1
