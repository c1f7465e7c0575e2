// System, System.capabilities and System.security: a desktop player with no network, no
// camera, no microphone and no printer.
#include <string>

#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/builtins/Builtins.h"
#include "player/avm1/builtins/PlayerVersion.h"

namespace quindra::avm1 {
namespace {

constexpr std::uint8_t kFacts = kDontEnum | kDontDelete | kReadOnly;
constexpr double kScreenWidth = 1024;
constexpr double kScreenHeight = 768;
constexpr double kScreenDpi = 72;

Value nothing(Runtime&, const Value&, std::span<const Value>) { return Value::undefined(); }

Value text(std::string_view s) { return Value::string(std::string(s)); }

void installCapabilities(Object* capabilities) {
  const NativeConstant facts[] = {
      {"avHardwareDisable", Value::boolean(true), kFacts},
      {"hasAccessibility", Value::boolean(false), kFacts},
      {"hasAudio", Value::boolean(false), kFacts},
      {"hasAudioEncoder", Value::boolean(false), kFacts},
      {"hasEmbeddedVideo", Value::boolean(false), kFacts},
      {"hasMP3", Value::boolean(false), kFacts},
      {"hasPrinting", Value::boolean(false), kFacts},
      {"hasScreenBroadcast", Value::boolean(false), kFacts},
      {"hasScreenPlayback", Value::boolean(false), kFacts},
      {"hasStreamingAudio", Value::boolean(false), kFacts},
      {"hasStreamingVideo", Value::boolean(false), kFacts},
      {"hasVideoEncoder", Value::boolean(false), kFacts},
      {"isDebugger", Value::boolean(false), kFacts},
      {"language", text("it"), kFacts},
      {"localFileReadDisable", Value::boolean(false), kFacts},
      {"manufacturer", text("Quindra"), kFacts},
      {"os", text("Linux"), kFacts},
      {"pixelAspectRatio", Value::number(1), kFacts},
      {"playerType", text("StandAlone"), kFacts},
      {"screenColor", text("color"), kFacts},
      {"screenDPI", Value::number(kScreenDpi), kFacts},
      {"screenResolutionX", Value::number(kScreenWidth), kFacts},
      {"screenResolutionY", Value::number(kScreenHeight), kFacts},
      {"version", text(kPlayerVersion), kFacts},
  };
  defineConstants(capabilities, facts);
}

const NativeMethod kSecurityMethods[] = {
    {"allowDomain", nothing},
    {"allowInsecureDomain", nothing},
    {"loadPolicyFile", nothing},
};

const NativeMethod kSystemMethods[] = {
    {"setClipboard", nothing},
    {"showSettings", nothing},
};

}  // namespace

void installSystemBuiltins(Runtime& runtime) {
  Object* system = runtime.newObject();
  Object* capabilities = runtime.newObject();
  Object* security = runtime.newObject();
  installCapabilities(capabilities);
  defineMethods(runtime, security, kSecurityMethods);
  defineMethods(runtime, system, kSystemMethods);
  system->define("capabilities", Value::object(capabilities));
  system->define("security", Value::object(security));
  system->define("useCodepage", Value::boolean(false), 0);
  system->define("exactSettings", Value::boolean(true), 0);
  runtime.global()->define("System", Value::object(system));
}

}  // namespace quindra::avm1
