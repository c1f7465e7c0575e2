// The methods every text field has through TextField.prototype: getDepth, removeTextField,
// getTextFormat, setTextFormat, getNewTextFormat, setNewTextFormat, replaceSel, and
// addListener and removeListener for the listeners told of its changes. A range
// of the text is given as a begin and an end index, or one index for one character, or
// nothing for the whole text.
#pragma once

#include "player/avm1/Object.h"

namespace quindra::engine {

class ScriptBridge;

// Makes the prototype, puts the TextField class on the global object, and returns it.
avm1::Object* installFieldMethods(ScriptBridge& bridge);

}  // namespace quindra::engine
