// Fuzz target over the interpreter: any bytes run as an action block on a small clip tree,
// then every function the script left on the clips is called as an event handler would
// be. Scripts may fail with an error; crashes, hangs and sanitizer reports are not allowed.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "player/avm1/Conversions.h"
#include "player/avm1/HostObject.h"
#include "player/avm1/Interpreter.h"
#include "player/avm1/Runtime.h"

namespace {

using namespace quindra::avm1;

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

class Clip : public HostObject, public std::enable_shared_from_this<Clip> {
public:
  Clip(std::string name, std::weak_ptr<Clip> parent, std::size_t& clipCount)
      : m_name(std::move(name)), m_parent(std::move(parent)), m_clipCount(clipCount) {}

  std::string_view typeOf() const override { return "movieclip"; }
  std::optional<Value> getMember(Runtime& runtime, std::string_view name) override {
    if (auto it = m_children.find(std::string(name)); it != m_children.end()) {
      return Value::object(runtime.wrapHost(it->second));
    }
    if (name == "_x") return Value::number(m_x);
    if (name == "_name") return Value::string(m_name);
    if (name == "_parent") {
      auto parent = m_parent.lock();
      return parent ? Value::object(runtime.wrapHost(parent)) : Value::undefined();
    }
    if (name == "_root") return Value::object(runtime.wrapHost(root()));
    return std::nullopt;
  }
  bool setMember(Runtime& runtime, std::string_view name, const Value& value) override {
    if (name != "_x") return false;
    m_x = toNumber(runtime, value);
    return true;
  }
  void memberNames(std::vector<std::string>& names) const override {
    for (const auto& entry : m_children) names.push_back(entry.first);
  }
  std::optional<std::string> displayString() const override { return m_name; }
  void duplicate(std::string_view newName, std::int32_t) override {
    auto parent = m_parent.lock();
    if (parent && m_clipCount < kMaxClips) parent->addChild(std::string(newName));
  }
  void remove() override {
    if (auto parent = m_parent.lock()) parent->m_children.erase(m_name);
  }

  void addChild(const std::string& name) {
    ++m_clipCount;
    m_children[name] = std::make_shared<Clip>(name, weak_from_this(), m_clipCount);
  }
  template <typename F>
  void forEachClip(F&& visit) {
    visit(shared_from_this());
    for (auto& entry : m_children) entry.second->forEachClip(visit);
  }

private:
  std::shared_ptr<Clip> root() {
    auto parent = m_parent.lock();
    return parent ? parent->root() : shared_from_this();
  }

  std::string m_name;
  std::weak_ptr<Clip> m_parent;
  std::size_t& m_clipCount;
  std::map<std::string, std::shared_ptr<Clip>> m_children;
  double m_x = 0;
};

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
  std::size_t clipCount = 0;
  auto root = std::make_shared<Clip>("_level0", std::weak_ptr<Clip>(), clipCount);
  root->addChild("kid");

  interpreter.runActions(makeCode(std::vector<std::uint8_t>(data, data + size)), runtime.wrapHost(root));

  std::vector<std::shared_ptr<Clip>> clips;
  root->forEachClip([&clips](const std::shared_ptr<Clip>& clip) { clips.push_back(clip); });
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
