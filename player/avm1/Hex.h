#pragma once

#include <cstdint>
#include <string>

#include "base/HexDigits.h"

namespace quindra::avm1 {

// "0x9C": how messages and comments name a byte value.
inline std::string hexByte(std::uint8_t value) { return "0x" + base::hexDigits(value, base::kByteHexDigits); }

}  // namespace quindra::avm1
