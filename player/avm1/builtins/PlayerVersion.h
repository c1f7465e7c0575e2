#pragma once

#include <string_view>

namespace quindra::avm1 {

// What getVersion(), $version and System.capabilities.version answer: the platform and the
// player version whose rules the interpreter follows.
inline constexpr std::string_view kPlayerVersion = "LNX 7,0,25,0";

}  // namespace quindra::avm1
