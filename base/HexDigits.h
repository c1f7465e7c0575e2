// Numbers and bytes written in hexadecimal, as messages, dumps and escapes show them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace quindra::base {

enum class HexLetters { Upper, Lower };

inline constexpr std::size_t kByteHexDigits = 2;

// value in hexadecimal, padded with zeros to at least minDigits: (0x2A, 4) → "002A".
std::string hexDigits(std::uint64_t value, std::size_t minDigits = 1, HexLetters letters = HexLetters::Upper);

// Two digits a byte, nothing between: {0x0F, 0xA0} → "0FA0".
std::string hexBytes(std::span<const std::uint8_t> bytes, HexLetters letters = HexLetters::Upper);

}  // namespace quindra::base
