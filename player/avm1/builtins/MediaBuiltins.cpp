// The classes of cameras, microphones, video and streams, which this player has none of:
// there is no device to get, and connections and streams play nothing.
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/builtins/Builtins.h"

namespace quindra::avm1 {
namespace {

Value nothing(Runtime&, const Value&, std::span<const Value>) { return Value::undefined(); }
// Answers NetConnection.connect alone, so that a script sees the connection fail.
Value refuse(Runtime&, const Value&, std::span<const Value>) { return Value::boolean(false); }
// Null, and not undefined, is the answer for a device that is not there, so a script comparing the
// result with null finds none.
Value noDevice(Runtime&, const Value&, std::span<const Value>) { return Value::null(); }

// get belongs to the class itself, as in Camera.get(), and is shared by Camera and Microphone. The
// tables below hold what is called on an instance.
const NativeMethod kDeviceStatics[] = {{"get", noDevice}};
const NativeMethod kCameraMethods[] = {
    {"setMode", nothing}, {"setMotionLevel", nothing}, {"setQuality", nothing}, {"setKeyFrameInterval", nothing},
    {"setLoopback", nothing}};
const NativeMethod kMicrophoneMethods[] = {
    {"setGain", nothing}, {"setRate", nothing}, {"setSilenceLevel", nothing}, {"setUseEchoSuppression", nothing}};
const NativeMethod kVideoMethods[] = {{"attachVideo", nothing}, {"clear", nothing}};
// call returns undefined and reaches no responder, so a script waiting for a reply gets none.
const NativeMethod kNetConnectionMethods[] = {{"connect", refuse}, {"close", nothing}, {"call", nothing}};
const NativeMethod kNetStreamMethods[] = {
    {"play", nothing}, {"pause", nothing}, {"close", nothing}, {"seek", nothing}, {"setBufferTime", nothing}};

}  // namespace

void installMediaBuiltins(Runtime& runtime) {
  // Every class gets its own new prototype, so a method that a script adds to one does not appear
  // on the others. The constructor is the same do-nothing function for all.
  const auto install = [&runtime](std::string_view name, std::span<const NativeMethod> methods,
                                  std::span<const NativeMethod> statics) {
    installClass(runtime, {.name = name, .prototype = runtime.newObject(), .call = nothing, .methods = methods,
                           .staticMethods = statics});
  };
  install("Camera", kCameraMethods, kDeviceStatics);
  install("Microphone", kMicrophoneMethods, kDeviceStatics);
  // Video and the two classes after it have no static methods, hence the empty list.
  install("Video", kVideoMethods, {});
  install("NetConnection", kNetConnectionMethods, {});
  install("NetStream", kNetStreamMethods, {});
}

}  // namespace quindra::avm1
