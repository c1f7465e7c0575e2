#include "player/engine/ClipClasses.h"

#include <algorithm>
#include <cctype>

#include "player/avm1/Conversions.h"
#include "player/avm1/FunctionObject.h"

namespace quindra::engine {

namespace {

using avm1::Value;

constexpr std::string_view kRegisterClass = "registerClass";

bool isFunction(const Value& value) {
  const avm1::Object* object = value.objectOrNull();
  return object && object->isCallable();
}

}  // namespace

ClipClasses::ClipClasses(avm1::Runtime& runtime, avm1::Interpreter& interpreter)
    : m_runtime(runtime), m_interpreter(interpreter), m_registry(runtime.newObject()) {
  m_runtime.addRoot(m_registry);
  avm1::Object* objectClass = m_runtime.getMember(Value::object(m_runtime.global()), "Object").objectOrNull();
  if (!objectClass) return;
  m_runtime.defineMethod(objectClass, kRegisterClass,
                         [this](avm1::Runtime& rt, const Value&, std::span<const Value> args) {
                           if (args.size() < 2) return Value::boolean(false);
                           return registerClass(avm1::toString(rt, args[0]), args[1]);
                         });
}

ClipClasses::~ClipClasses() { m_runtime.removeRoot(m_registry); }

std::string ClipClasses::key(std::string_view linkageName) const {
  std::string name(linkageName);
  // Before SWF 7 linkage names match as every other name does: without regard to case.
  if (!m_runtime.rules().hasCaseSensitiveNames()) {
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  return name;
}

Value ClipClasses::registerClass(std::string_view linkageName, const Value& constructor) {
  // Anything but a function takes the name's class away.
  if (isFunction(constructor)) {
    m_registry->properties().set(key(linkageName), constructor);
  } else {
    m_registry->properties().erase(key(linkageName));
  }
  return Value::boolean(true);
}

avm1::ScriptOutcome ClipClasses::construct(avm1::Object& clip, const std::string* linkageName,
                                           const Value& initObject) {
  Value constructor;
  if (linkageName) {
    if (const avm1::PropertyMap::Slot* slot = m_registry->properties().find(key(*linkageName))) {
      constructor = slot->value;
    }
  }
  if (isFunction(constructor)) {
    if (avm1::Object* prototype = m_runtime.getMember(constructor, "prototype").objectOrNull()) {
      clip.setPrototype(prototype);
    }
  }
  if (initObject.objectOrNull()) {
    for (const std::string& name : m_runtime.enumerate(initObject)) {
      m_runtime.setMember(Value::object(&clip), name, m_runtime.getMember(initObject, name));
    }
  }
  if (!isFunction(constructor)) return {};
  return m_interpreter.callFunction(constructor, Value::object(&clip));
}

}  // namespace quindra::engine
