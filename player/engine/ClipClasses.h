// Object.registerClass and the making of linked clips. A clip of a symbol exported under a
// linkage name for which a class is registered takes that class's prototype, then the
// members of an init object when one is given (attachMovie's fourth argument), then a call
// of the class's constructor with no arguments.
#pragma once

#include <string>
#include <string_view>

#include "player/avm1/Interpreter.h"
#include "player/avm1/Runtime.h"

namespace quindra::engine {

class ClipClasses {
public:
  // Puts registerClass on the runtime's Object constructor.
  ClipClasses(avm1::Runtime& runtime, avm1::Interpreter& interpreter);
  ~ClipClasses();
  ClipClasses(const ClipClasses&) = delete;
  ClipClasses& operator=(const ClipClasses&) = delete;

  // Makes clip (a clip's script object) an instance of the class registered for
  // linkageName (none for a symbol without one). What the constructor's run came to; ok
  // when nothing ran.
  avm1::ScriptOutcome construct(avm1::Object& clip, const std::string* linkageName, const avm1::Value& initObject);

private:
  std::string key(std::string_view linkageName) const;
  avm1::Value registerClass(std::string_view linkageName, const avm1::Value& constructor);

  avm1::Runtime& m_runtime;
  avm1::Interpreter& m_interpreter;
  avm1::Object* m_registry;  // linkage names to constructors; a root of the runtime
};

}  // namespace quindra::engine
