// The event broadcasting that Mouse, Key, Selection and AsBroadcaster.initialize give an
// object: a hidden _listeners array with addListener, removeListener and broadcastMessage.
#pragma once

#include <string_view>

#include "player/avm1/Object.h"

namespace quindra::avm1 {

class Runtime;

inline constexpr std::string_view kListenersName = "_listeners";
inline constexpr std::string_view kBroadcastMessageName = "broadcastMessage";

void makeBroadcaster(Runtime& runtime, Object* target);

}  // namespace quindra::avm1
