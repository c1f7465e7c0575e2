#include "player/avm1/Runtime.h"

#include <cmath>
#include <ctime>
#include <algorithm>
#include <set>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/HostProxy.h"
#include "player/avm1/ScriptError.h"
#include "player/avm1/Utf16.h"
#include "player/avm1/builtins/Builtins.h"

namespace quindra::avm1 {
namespace {

// A __proto__ cycle or an absurdly long chain ends the lookup here instead of hanging.
constexpr std::size_t kMaxPrototypeChain = 256;
constexpr std::string_view kProto = "__proto__";
constexpr std::string_view kPrototype = "prototype";
constexpr std::string_view kHiddenConstructor = "__constructor__";
constexpr std::string_view kConstructor = "constructor";
constexpr std::string_view kResolve = "__resolve";
// Two draws of the generator make one double with 53 random bits.
constexpr int kHighBitsShift = 5;
constexpr int kLowBitsShift = 6;
constexpr double kTwoTo26 = 67108864.0;
constexpr double kTwoTo53 = 9007199254740992.0;
constexpr std::uint32_t kDefaultSeed = 1;

}  // namespace

Runtime::Runtime(RuntimeLimits limits)
    : m_limits(limits), m_generator(kDefaultSeed), m_startTime(std::chrono::steady_clock::now()) {
  m_objectPrototype = m_heap.make<Object>(nullptr);
  m_functionPrototype = m_heap.make<Object>(m_objectPrototype);
  m_arrayPrototype = m_heap.make<ArrayObject>(m_objectPrototype);
  m_stringPrototype = m_heap.make<Object>(m_objectPrototype);
  m_numberPrototype = m_heap.make<Object>(m_objectPrototype);
  m_booleanPrototype = m_heap.make<Object>(m_objectPrototype);
  // The global object inherits nothing: it has no toString and prints as "[type Object]".
  m_global = m_heap.make<Object>(nullptr);
  installObjectBuiltins(*this);
  installFunctionBuiltins(*this);
  installArrayBuiltins(*this);
  installStringBuiltins(*this);
  installNumberBuiltins(*this);
  installBooleanBuiltins(*this);
  installErrorBuiltins(*this);
  installMathBuiltins(*this);
  installGlobalFunctions(*this);
  installDateBuiltins(*this);
  installXmlBuiltins(*this);
  installLoadingBuiltins(*this);
  installSoundBuiltins(*this);
  installPrintJobBuiltins(*this);
  installTextSnapshotBuiltins(*this);
  installSystemBuiltins(*this);
  installAsBroadcaster(*this);
  installAccessibility(*this);
  installSharedObject(*this);
  installLocalConnection(*this);
  installMediaBuiltins(*this);
  m_objectsAfterLastCollection = m_heap.objectCount();
}

Runtime::~Runtime() = default;

void Runtime::setSwfVersion(std::uint8_t version) {
  m_rules.version = version;
  m_heap.setCaseSensitiveNames(m_rules.hasCaseSensitiveNames());
  for (const VersionedMember& member : m_versionedMembers) applyVersion(member);
}

void Runtime::defineVersionedMember(Object* target, std::string_view name, Value value, std::uint8_t flags,
                                    std::uint8_t firstVersion) {
  m_versionedMembers.push_back({target, std::string(name), std::move(value), flags, firstVersion});
  applyVersion(m_versionedMembers.back());
}

void Runtime::applyVersion(const VersionedMember& member) {
  if (m_rules.version >= member.firstVersion) {
    member.target->define(member.name, member.value, member.flags);
  } else if (member.target->properties().find(member.name)) {
    member.target->define(member.name, Value::undefined(), kNoFlags);  // so that even a fixed one goes
    member.target->properties().erase(member.name);
  }
}

void Runtime::trace(std::string_view line) {
  if (m_traceSink) m_traceSink(line);
}

void Runtime::seedRandom(std::uint32_t seed) {
  m_generator.seed(seed);
  m_randomSource = nullptr;
}

double Runtime::nextRandom() {
  if (m_randomSource) return m_randomSource();
  const double high = m_generator() >> kHighBitsShift;
  const double low = m_generator() >> kLowBitsShift;
  return (high * kTwoTo26 + low) / kTwoTo53;
}

double Runtime::timerMilliseconds() {
  if (m_timerSource) return m_timerSource();
  const auto elapsed = std::chrono::steady_clock::now() - m_startTime;
  return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

double Runtime::wallClockMilliseconds() {
  if (m_wallClock.now) return m_wallClock.now();
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

double Runtime::localOffsetMilliseconds(double utcMilliseconds) {
  if (m_wallClock.localOffset) return m_wallClock.localOffset(utcMilliseconds);
  constexpr double kMillisecondsPerSecond = 1000;
  // Beyond what time_t and the zone data cover, the offset of the year 1970 stands in.
  constexpr double kLatestZoneSecond = 253402300799;  // 9999-12-31 23:59:59
  double seconds = std::floor(utcMilliseconds / kMillisecondsPerSecond);
  if (!std::isfinite(seconds) || seconds < 0 || seconds > kLatestZoneSecond) seconds = 0;
  const auto time = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&time, &local)) return 0;
  return static_cast<double>(local.tm_gmtoff) * kMillisecondsPerSecond;
}

void Runtime::checkObjectCount() const {
  if (m_heap.objectCount() >= m_limits.maxObjects) {
    throw ScriptAbort({ScriptErrorKind::ResourceLimit,
                       "more than " + std::to_string(m_limits.maxObjects) + " script objects", 0});
  }
}

void Runtime::checkStringLength(std::size_t length) const {
  if (length > m_limits.maxStringLength) {
    throw ScriptAbort({ScriptErrorKind::ResourceLimit,
                       "a string of " + std::to_string(length) + " bytes passes the limit of " +
                           std::to_string(m_limits.maxStringLength),
                       0});
  }
}

void Runtime::spendElements(std::span<const Value> values) {
  std::size_t bytes = values.size() * sizeof(Value);
  for (const Value& value : values) {
    if (value.isString()) bytes += value.asString().size();
  }
  spendBytes(bytes);
}

Object* Runtime::newObject() { return make<Object>(m_objectPrototype); }

ArrayObject* Runtime::newArray(std::vector<Value> elements) {
  spendElements(elements);
  return make<ArrayObject>(m_arrayPrototype, std::move(elements));
}

NativeFunction* Runtime::newNativeFunction(NativeCall call, NativeConstruct construct) {
  return make<NativeFunction>(m_functionPrototype, std::move(call), std::move(construct));
}

NativeFunction* Runtime::defineMethod(Object* target, std::string_view name, NativeCall call) {
  NativeFunction* function = newNativeFunction(std::move(call));
  target->define(name, Value::object(function));
  return function;
}

Object* Runtime::wrapHost(const std::shared_ptr<HostObject>& host) {
  if (!host) return nullptr;
  const std::weak_ptr<HostObject> key = host;
  if (const auto it = m_hostProxies.find(key); it != m_hostProxies.end()) return it->second;
  Object* prototype = host->prototype() ? host->prototype() : m_objectPrototype;
  Object* proxy = make<HostProxy>(prototype, key);
  m_hostProxies.emplace(key, proxy);
  return proxy;
}

std::optional<Value> Runtime::findMember(Object* start, std::string_view name) {
  return findMember(start, name, Value::object(start));
}

std::optional<Value> Runtime::findMember(Object* start, std::string_view name, const Value& receiver) {
  std::size_t hops = 0;
  for (Object* object = start; object && hops < kMaxPrototypeChain; object = object->prototype(), ++hops) {
    if (object->properties().hasAccessors()) {
      const auto* slot = object->properties().find(name);
      if (slot && slot->accessor) {
        const Value getter = slot->accessor->getter;
        return call(getter, receiver, {});
      }
    }
    if (auto value = object->getOwn(*this, name)) return value;
  }
  return std::nullopt;
}

std::shared_ptr<const PropertyMap::Accessor> Runtime::findAccessor(Object* start, std::string_view name) const {
  std::size_t hops = 0;
  for (Object* object = start; object && hops < kMaxPrototypeChain; object = object->prototype(), ++hops) {
    if (!object->properties().hasAccessors()) continue;
    if (const auto* slot = object->properties().find(name); slot && slot->accessor) return slot->accessor;
  }
  return nullptr;
}

Value Runtime::getMember(const Value& base, std::string_view name) {
  Object* start = nullptr;
  switch (base.type()) {
    case ValueType::Undefined:
    case ValueType::Null:
      return Value::undefined();
    case ValueType::String:
      if (name == "length") return Value::number(static_cast<double>(utf16Length(base.asString())));
      start = m_stringPrototype;
      break;
    case ValueType::Number:
      start = m_numberPrototype;
      break;
    case ValueType::Boolean:
      start = m_booleanPrototype;
      break;
    case ValueType::Object:
      if (namesMatch(name, kProto)) return Value::object(base.asObject()->prototype());
      start = base.asObject();
      break;
  }
  if (namesMatch(name, kProto)) return Value::object(start);
  if (auto found = findMember(start, name, base)) return *found;
  // An object's __resolve answers for the members it lacks.
  if (!m_rules.callsResolve() || !base.isObject() || namesMatch(name, kResolve)) return Value::undefined();
  const Value resolve = findMember(start, kResolve, base).value_or(Value::undefined());
  if (!resolve.isObject() || !resolve.asObject()->isCallable()) return Value::undefined();
  const Value argument = Value::string(std::string(name));
  return call(resolve, base, std::span(&argument, 1));
}

void Runtime::setMember(const Value& base, std::string_view name, const Value& value) {
  Object* object = base.objectOrNull();
  if (!object) return;  // assignments to primitives vanish
  if (namesMatch(name, kProto)) {
    if (value.isObject() || value.isNull()) object->setPrototype(value.objectOrNull());
    return;
  }
  Value stored = value;
  const auto watcher = std::ranges::find_if(object->watchers(), [&](const auto& w) { return namesMatch(w.name, name); });
  if (watcher != object->watchers().end() && !m_watchesRunning.contains({object, std::string(name)})) {
    // The watcher decides what is stored; an assignment it makes itself is not watched again.
    const Value callback = watcher->callback;
    const Value arguments[] = {Value::string(std::string(name)), getMember(base, name), value, watcher->userData};
    const std::pair<Object*, std::string> running{object, std::string(name)};
    m_watchesRunning.insert(running);
    try {
      stored = call(callback, base, arguments);
    } catch (...) {
      m_watchesRunning.erase(running);
      throw;
    }
    m_watchesRunning.erase(running);
  }
  if (const auto accessor = findAccessor(object, name)) {
    call(accessor->setter, base, std::span(&stored, 1));
    return;
  }
  object->putOwn(*this, name, stored);
}

bool Runtime::deleteMember(const Value& base, std::string_view name) {
  Object* object = base.objectOrNull();
  return object && object->deleteOwn(*this, name);
}

std::vector<std::string> Runtime::enumerate(const Value& base) {
  std::vector<std::string> names;
  std::set<std::string, std::less<>> seen;
  std::size_t hops = 0;
  for (Object* object = base.objectOrNull(); object && hops < kMaxPrototypeChain;
       object = object->prototype(), ++hops) {
    std::vector<std::string> own;
    if ((object->prototypeFlags() & kDontEnum) == 0) own.emplace_back(kProto);
    object->ownEnumerableNames(*this, own);
    spendWork(own.size());
    for (auto& name : own) {
      if (seen.insert(name).second) names.push_back(std::move(name));
    }
  }
  return names;
}

Runtime::CallDepthGuard::CallDepthGuard(Runtime& runtime) : m_runtime(runtime) {
  if (m_runtime.m_callDepth >= m_runtime.m_limits.maxCallDepth) {
    throw ScriptAbort({ScriptErrorKind::CallDepth,
                       "calls nested deeper than " + std::to_string(m_runtime.m_limits.maxCallDepth), 0});
  }
  ++m_runtime.m_callDepth;
}

Value Runtime::call(const Value& function, const Value& thisValue, std::span<const Value> args) {
  Object* callee = function.objectOrNull();
  if (!callee || !callee->isCallable()) return Value::undefined();
  CallDepthGuard guard(*this);
  return callee->call(*this, thisValue, args);
}

Value Runtime::callMethod(const Value& base, std::string_view name, std::span<const Value> args) {
  return call(getMember(base, name), base, args);
}

Value Runtime::callWithSuperHome(const Value& function, const Value& thisValue, std::span<const Value> args,
                                 Object* home) {
  // A native callee leaves the home untaken: it must not reach the next script call.
  struct Reset {
    Object*& slot;
    ~Reset() { slot = nullptr; }
  } reset{m_superHome};
  m_superHome = home;
  return call(function, thisValue, args);
}

Object* Runtime::construct(const Value& constructor, std::span<const Value> args) {
  Object* function = constructor.objectOrNull();
  if (!function || !function->isCallable()) return nullptr;
  CallDepthGuard guard(*this);
  if (Object* built = function->construct(*this, args)) return built;
  Object* prototype = getMember(constructor, kPrototype).objectOrNull();
  Object* instance = make<Object>(prototype ? prototype : m_objectPrototype);
  // The instance holds its constructor itself, hidden, so that an instance of a subclass
  // whose prototype is an instance of the base class still names its own class.
  instance->define(kHiddenConstructor, constructor);
  instance->define(kConstructor, constructor);
  const Value result = function->call(*this, Value::object(instance), args);
  return result.isObject() ? result.asObject() : instance;
}

namespace {

// Whether chain, a prototype and those above it, is wanted or implements it, by the
// interfaces of its prototypes and theirs in turn; hops bounds the walk.
bool reaches(const Object* chain, const Object* wanted, std::size_t& hops) {
  for (const Object* p = chain; p && hops < kMaxPrototypeChain; p = p->prototype(), ++hops) {
    if (p == wanted) return true;
    for (const Object* implemented : p->interfaces()) {
      if (reaches(implemented, wanted, ++hops)) return true;
    }
  }
  return false;
}

}  // namespace

bool Runtime::isInstanceOf(const Object* object, const Value& constructor) {
  const Object* wanted = getMember(constructor, kPrototype).objectOrNull();
  if (!object || !wanted) return false;
  std::size_t hops = 0;
  return reaches(object->prototype(), wanted, hops);
}

bool Runtime::inheritsFrom(const Object* object, const Object* prototype) const {
  if (!object || !prototype) return false;
  std::size_t hops = 0;
  for (const Object* p = object->prototype(); p && hops < kMaxPrototypeChain; p = p->prototype(), ++hops) {
    if (p == prototype) return true;
  }
  return false;
}

void Runtime::addRoot(Object* object) {
  if (object) m_roots.insert(object);
}

void Runtime::removeRoot(Object* object) {
  // Nothing null was added; a call's result is mostly no object, and the search would walk the roots.
  if (!object) return;
  if (const auto it = m_roots.find(object); it != m_roots.end()) m_roots.erase(it);
}

void Runtime::collectGarbage() {
  if (m_callDepth > 0 || m_scriptsRunning > 0) return;
  std::erase_if(m_hostProxies, [](const auto& entry) { return entry.first.expired(); });
  m_heap.collect([this](Tracer& tracer) {
    for (Object* root : {m_objectPrototype, m_functionPrototype, m_arrayPrototype, m_stringPrototype,
                         m_numberPrototype, m_booleanPrototype, m_global}) {
      tracer.mark(root);
    }
    for (Object* root : m_roots) tracer.mark(root);
    for (const VersionedMember& member : m_versionedMembers) {
      tracer.mark(member.target);
      tracer.mark(member.value);
    }
    for (const auto& [host, proxy] : m_hostProxies) tracer.mark(proxy);
    if (m_rootTracer) m_rootTracer(tracer);
  });
  m_objectsAfterLastCollection = m_heap.objectCount();
}

void Runtime::collectGarbageIfGrown() {
  if (m_heap.objectCount() >= 2 * m_objectsAfterLastCollection) collectGarbage();
}

}  // namespace quindra::avm1
