// Stage, as scripts see the player's stage: width and height, read-only, scaleMode
// ("showAll" at first) and align ("" at first), which scripts may set, and listeners
// (addListener, removeListener). A movie played scaled sees the movie's size; one played
// unscaled (scaleMode "noScale") the size the host shows it at, and its listeners hear of
// each change of it (onResize).
#pragma once

#include <string_view>

#include "player/avm1/Object.h"

namespace quindra::engine {

class ScriptBridge;

// Puts Stage on the global object and returns it; it stays a root, for its listeners.
avm1::Object* installStageObject(ScriptBridge& bridge);

inline constexpr std::string_view kResizeMessage = "onResize";

// Whether the movie plays unscaled, so that a new size of the view is news to the listeners.
bool stageTellsOfResizing(avm1::Runtime& runtime, avm1::Object* stage);

}  // namespace quindra::engine
