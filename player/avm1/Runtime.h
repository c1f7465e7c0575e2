#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "player/avm1/FunctionObject.h"
#include "player/avm1/Heap.h"
#include "player/avm1/HostObject.h"
#include "player/avm1/LoadQueue.h"
#include "player/avm1/RunBudget.h"
#include "player/avm1/TextCase.h"
#include "player/avm1/RuntimeConfig.h"
#include "player/avm1/Value.h"
#include "player/avm1/VersionRules.h"

namespace quindra::avm1 {

class ArrayObject;

// The object world of the interpreter: the heap, the global object with the built-ins,
// member access and calls on any value, and the services scripts reach (trace, random
// numbers, the timer). It knows nothing of the engine: clips come in as HostObjects.
class Runtime {
public:
  explicit Runtime(RuntimeLimits limits = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  const RuntimeLimits& limits() const { return m_limits; }
  // The rules of the SWF version scripts run by; SWF 7's until the host sets its movie's.
  VersionRules rules() const { return m_rules; }
  void setSwfVersion(std::uint8_t version);
  // Whether two names are the same by the version's rules (ASCII case ignored before SWF 7).
  bool namesMatch(std::string_view a, std::string_view b) const {
    return m_rules.hasCaseSensitiveNames() ? a == b : equalsIgnoringCase(a, b);
  }
  Heap& heap() { return m_heap; }
  Object* global() const { return m_global; }
  Object* objectPrototype() const { return m_objectPrototype; }
  Object* functionPrototype() const { return m_functionPrototype; }
  Object* arrayPrototype() const { return m_arrayPrototype; }
  Object* stringPrototype() const { return m_stringPrototype; }
  Object* numberPrototype() const { return m_numberPrototype; }
  Object* booleanPrototype() const { return m_booleanPrototype; }

  // --- Services
  void setTraceSink(TraceSink sink) { m_traceSink = std::move(sink); }
  void trace(std::string_view line);
  void seedRandom(std::uint32_t seed);
  // Replaces the seeded generator; an empty function goes back to it.
  void setRandomSource(RandomSource source) { m_randomSource = std::move(source); }
  double nextRandom();
  void setTimerSource(TimerSource source) { m_timerSource = std::move(source); }
  double timerMilliseconds();
  // Either function left empty reads the system's clock or time zone.
  void setWallClock(WallClock clock) { m_wallClock = std::move(clock); }
  double wallClockMilliseconds();
  double localOffsetMilliseconds(double utcMilliseconds);
  // The files scripts asked for, which the host delivers once a frame.
  LoadQueue& loads() { return m_loads; }
  const LoadQueue& loads() const { return m_loads; }

  // --- Objects. Each may end the script with a ScriptAbort when maxObjects is reached.
  template <typename T, typename... Args>
  T* make(Args&&... args) {
    checkObjectCount();
    return m_heap.make<T>(std::forward<Args>(args)...);
  }
  Object* newObject();
  ArrayObject* newArray(std::vector<Value> elements = {});
  NativeFunction* newNativeFunction(NativeCall call, NativeConstruct construct = {});
  // A native method on target, hidden from for..in.
  NativeFunction* defineMethod(Object* target, std::string_view name, NativeCall call);
  // A member that only movies of firstVersion and later see: setSwfVersion puts it on
  // target or takes it off.
  void defineVersionedMember(Object* target, std::string_view name, Value value, std::uint8_t flags,
                             std::uint8_t firstVersion);
  // The one script object standing for this host object (made on first use).
  Object* wrapHost(const std::shared_ptr<HostObject>& host);

  // --- Member access and calls on any value, with the rules of SWF 7: primitives reach
  // their prototypes, undefined and null have no members, `__proto__` is the prototype.
  Value getMember(const Value& base, std::string_view name);
  // The member found on object or its prototypes, or nullopt when none has it (a member
  // holding undefined is found).
  std::optional<Value> findMember(Object* object, std::string_view name);
  // The same with the object a getter runs on (the one the lookup began with, for a
  // primitive its value).
  std::optional<Value> findMember(Object* object, std::string_view name, const Value& receiver);
  // The addProperty accessor of that name on object or its prototypes, or null.
  std::shared_ptr<const PropertyMap::Accessor> findAccessor(Object* object, std::string_view name) const;
  void setMember(const Value& base, std::string_view name, const Value& value);
  bool deleteMember(const Value& base, std::string_view name);
  // Enumerable names of the object and its prototypes, each once, own first.
  std::vector<std::string> enumerate(const Value& base);
  // Calling what is not a function gives undefined, as the player does.
  Value call(const Value& function, const Value& thisValue, std::span<const Value> args);
  Value callMethod(const Value& base, std::string_view name, std::span<const Value> args);
  // A call through `super`: the script function called takes home as the prototype its
  // own `super` starts above.
  Value callWithSuperHome(const Value& function, const Value& thisValue, std::span<const Value> args, Object* home);
  // The home a call through `super` left for the script function it runs; null for any
  // other call. Taking it clears it.
  Object* takeSuperHome() { return std::exchange(m_superHome, nullptr); }
  // `new`: nullptr when constructor is not a function.
  Object* construct(const Value& constructor, std::span<const Value> args);
  // Whether object has prototype somewhere on its chain (instanceof, isPrototypeOf).
  bool inheritsFrom(const Object* object, const Object* prototype) const;
  // instanceof: whether object inherits from the constructor's prototype or from a class
  // on its chain that implements it as an interface.
  bool isInstanceOf(const Object* object, const Value& constructor);

  // Ends the script with a ResourceLimit abort when a string of this length is too long.
  void checkStringLength(std::size_t length) const;
  // The budget of the run under way (RunBudget says what counts); nothing counts between
  // runs, when the host itself reads or converts values.
  void spendWork(std::uint64_t units) {
    if (m_scriptsRunning > 0) m_budget.spendWork(units);
  }
  void spendBytes(std::size_t bytes) {
    if (m_scriptsRunning > 0) m_budget.spendBytes(bytes);
  }
  // What values take in an array: their slots and the characters of their strings.
  void spendElements(std::span<const Value> values);
  std::size_t callDepth() const { return m_callDepth; }
  // Counts one nested call for as long as it lives; throws ScriptAbort past maxCallDepth.
  class CallDepthGuard {
  public:
    explicit CallDepthGuard(Runtime& runtime);
    ~CallDepthGuard() { --m_runtime.m_callDepth; }
    CallDepthGuard(const CallDepthGuard&) = delete;
    CallDepthGuard& operator=(const CallDepthGuard&) = delete;

  private:
    Runtime& m_runtime;
  };

  // --- Garbage collection. The global object, the built-ins, the added roots, every host
  // object still alive and what the root tracer marks survive, with all they reach.
  void addRoot(Object* object);
  void removeRoot(Object* object);
  void setRootTracer(std::function<void(Tracer&)> tracer) { m_rootTracer = std::move(tracer); }
  // Does nothing while a script runs (callDepth() > 0 or inside a run).
  void collectGarbage();
  // Collects when the heap has doubled since the last collection.
  void collectGarbageIfGrown();
  // The interpreter brackets each run with these so that no collection frees what a
  // running script holds; the outermost starts the run's budget.
  void enterScript() {
    if (m_scriptsRunning++ == 0) m_budget.start(m_limits.maxActionsPerRun, m_limits.maxBytesPerRun);
  }
  void leaveScript() { --m_scriptsRunning; }

private:
  void checkObjectCount() const;

  RuntimeLimits m_limits;
  VersionRules m_rules;
  Heap m_heap;
  Object* m_objectPrototype = nullptr;
  Object* m_functionPrototype = nullptr;
  Object* m_arrayPrototype = nullptr;
  Object* m_stringPrototype = nullptr;
  Object* m_numberPrototype = nullptr;
  Object* m_booleanPrototype = nullptr;
  Object* m_global = nullptr;

  TraceSink m_traceSink;
  std::mt19937 m_generator;
  RandomSource m_randomSource;
  TimerSource m_timerSource;
  WallClock m_wallClock;
  LoadQueue m_loads;
  std::chrono::steady_clock::time_point m_startTime;

  struct VersionedMember {
    Object* target;
    std::string name;
    Value value;
    std::uint8_t flags;
    std::uint8_t firstVersion;
  };
  void applyVersion(const VersionedMember& member);
  std::vector<VersionedMember> m_versionedMembers;

  std::map<std::weak_ptr<HostObject>, Object*, std::owner_less<>> m_hostProxies;
  std::multiset<Object*> m_roots;
  // The properties whose watcher runs now, as object and name.
  std::set<std::pair<Object*, std::string>> m_watchesRunning;
  std::function<void(Tracer&)> m_rootTracer;
  Object* m_superHome = nullptr;
  std::size_t m_callDepth = 0;
  std::size_t m_scriptsRunning = 0;
  RunBudget m_budget;
  std::size_t m_objectsAfterLastCollection = 0;
};

}  // namespace quindra::avm1
