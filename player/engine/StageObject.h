// Stage, as scripts see the player's stage: width and height (the movie's size, read-only),
// scaleMode ("showAll" at first) and align ("" at first), which scripts may set, and
// listeners (addListener, removeListener) for onResize.
#pragma once

#include "player/avm1/Object.h"

namespace quindra::engine {

class ScriptBridge;

// Puts Stage on the global object and returns it; it stays a root, for its listeners.
avm1::Object* installStageObject(ScriptBridge& bridge);

}  // namespace quindra::engine
