// What GetURL2 and the loading functions share: variables loaded into a clip, and the
// refusal of addresses a desktop player does not open.
#pragma once

#include <string>
#include <string_view>

#include "player/avm1/Value.h"

namespace quindra::avm1 {

class Runtime;

// loadVariables: the file's name=value pairs become variables of target on a later frame.
void loadVariablesInto(Runtime& runtime, std::string address, const Value& target);
// getURL: pages are never opened; the host hears why.
void refuseGetUrl(Runtime& runtime, std::string_view address);

}  // namespace quindra::avm1
