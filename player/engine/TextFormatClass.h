// TextFormat as scripts see it: an object whose members, each null until set, are a
// character format's; `new TextFormat(font, size, color, bold, italic, underline, url,
// target, align, leftMargin, rightMargin, indent, leading)` sets the ones given. Fields
// read formats from such objects and answer with new ones.
#pragma once

#include "player/avm1/Runtime.h"
#include "player/engine/TextFormat.h"

namespace quindra::engine {

class TextFormatClass {
public:
  // Puts the constructor on the runtime's global object; it stays a root.
  explicit TextFormatClass(avm1::Runtime& runtime);

  // The members of a script's object that are neither null nor undefined; none of a value
  // that is no object.
  TextFormat read(const avm1::Value& object) const;
  // A new TextFormat object holding format.
  avm1::Value make(const TextFormat& format) const;

private:
  avm1::Runtime& m_runtime;
  avm1::Object* m_constructor;
};

}  // namespace quindra::engine
