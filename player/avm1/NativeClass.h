// How built-in classes and the engine give objects their native members: each from a table
// of entries, so that what a class offers reads as one list and every member is installed
// the same way.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "player/avm1/FunctionObject.h"
#include "player/avm1/PropertyMap.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/Value.h"

namespace quindra::avm1 {

// Constants of a class (Math.PI, Number.MAX_VALUE): hidden, fixed and read-only.
inline constexpr std::uint8_t kConstantFlags = kDontEnum | kDontDelete | kReadOnly;

// A method made a native function; methods are hidden from for..in unless flags say otherwise.
struct NativeMethod {
  std::string_view name;
  NativeCall call;
  std::uint8_t flags = kDontEnum;
  std::uint8_t firstVersion = 0;  // the lowest SWF version whose movies see it; 0 for all
};

// A value property such as a constant.
struct NativeConstant {
  std::string_view name;
  Value value;
  std::uint8_t flags = kConstantFlags;
};

// A built-in class: its constructor's behaviour and the members of its prototype and of
// the constructor itself.
struct NativeClass {
  std::string_view name;  // under which the global object holds the constructor
  Object* prototype;
  NativeCall call;              // the constructor called as a function
  NativeConstruct construct{};  // `new`; empty lets `new` make a plain object
  std::span<const NativeMethod> methods{};        // on the prototype
  std::span<const NativeMethod> staticMethods{};  // on the constructor
  std::span<const NativeConstant> constants{};    // on the constructor
};

void defineMethods(Runtime& runtime, Object* target, std::span<const NativeMethod> methods);
void defineConstants(Object* target, std::span<const NativeConstant> constants);

// Makes the constructor, links it with its prototype both ways, installs the members and
// puts the constructor on the global object.
NativeFunction* installClass(Runtime& runtime, const NativeClass& nativeClass);

}  // namespace quindra::avm1
