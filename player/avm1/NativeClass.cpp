#include "player/avm1/NativeClass.h"


namespace quindra::avm1 {

void defineMethods(Runtime& runtime, Object* target, std::span<const NativeMethod> methods) {
  for (const NativeMethod& method : methods) {
    const Value function = Value::object(runtime.newNativeFunction(method.call));
    if (method.firstVersion > 0) {
      runtime.defineVersionedMember(target, method.name, function, method.flags, method.firstVersion);
    } else {
      target->define(method.name, function, method.flags);
    }
  }
}

void defineConstants(Object* target, std::span<const NativeConstant> constants) {
  for (const NativeConstant& constant : constants) target->define(constant.name, constant.value, constant.flags);
}

NativeFunction* installClass(Runtime& runtime, const NativeClass& nativeClass) {
  NativeFunction* constructor = runtime.newNativeFunction(nativeClass.call, nativeClass.construct);
  constructor->define("prototype", Value::object(nativeClass.prototype), kDontEnum | kDontDelete);
  nativeClass.prototype->define("constructor", Value::object(constructor));
  defineMethods(runtime, nativeClass.prototype, nativeClass.methods);
  defineMethods(runtime, constructor, nativeClass.staticMethods);
  defineConstants(constructor, nativeClass.constants);
  runtime.global()->define(nativeClass.name, Value::object(constructor));
  return constructor;
}

}  // namespace quindra::avm1
