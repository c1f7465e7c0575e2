// Fuzz target over the interpreter: any bytes run as an action block on a small clip tree,
// then every function the script left on the clips is called as an event handler would
// be. Scripts may fail with an error; crashes, hangs and sanitizer reports are not allowed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player/avm1/Interpreter.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/tests/FakeClip.h"

namespace {

using namespace quindra::avm1;
using quindra::avm1::testing::FakeClip;

// Bounds small enough that one input runs in milliseconds.
constexpr std::uint64_t kActionsPerRun = 20'000;
constexpr std::size_t kCallDepth = 64;
constexpr std::size_t kObjects = 20'000;
constexpr std::size_t kStringLength = 1 << 16;
constexpr std::size_t kBytesPerRun = 1 << 22;
constexpr std::size_t kMaxClips = 64;
// getTimer moves on by this much at each reading, so that a run does not depend on the
// machine's speed.
constexpr double kTimerStepMs = 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RuntimeLimits limits;
  limits.maxActionsPerRun = kActionsPerRun;
  limits.maxCallDepth = kCallDepth;
  limits.maxObjects = kObjects;
  limits.maxStringLength = kStringLength;
  limits.maxBytesPerRun = kBytesPerRun;
  Runtime runtime(limits);
  double now = 0;
  runtime.setTimerSource([&now] { return now += kTimerStepMs; });
  Interpreter interpreter(runtime);
  std::vector<std::string> clipLog;
  auto root = std::make_shared<FakeClip>("_level0", clipLog);
  root->mostChildren = kMaxClips;
  root->addChild("kid");

  interpreter.runActions(makeCode(std::vector<std::uint8_t>(data, data + size)), runtime.wrapHost(root));

  std::vector<std::shared_ptr<FakeClip>> clips;
  root->forEachClip([&clips](const std::shared_ptr<FakeClip>& clip) { clips.push_back(clip); });
  for (const auto& clip : clips) {
    const Value self = Value::object(runtime.wrapHost(clip));
    for (const std::string& name : runtime.enumerate(self)) {
      const Value member = runtime.getMember(self, name);
      if (member.isObject() && member.asObject()->isCallable()) interpreter.callFunction(member, self);
    }
  }
  runtime.collectGarbage();
  return 0;
}
