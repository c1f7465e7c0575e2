// The %XX escapes of escape() and unescape(), and the name=value&... form that LoadVars and
// loadVariables read and write.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quindra::avm1 {

// Every byte but ASCII letters and digits as %XX.
std::string escapeText(std::string_view text);
// %XX back to its byte; a % followed by what are not two hex digits stays as it is, one
// too near the end to have two is dropped with what follows it. Bytes that make no UTF-8
// read as U+FFFD.
std::string unescapeText(std::string_view text);

// The pairs of a form in their order: '+' reads as a space, a pair without '=' has an empty
// value, empty pairs are skipped.
std::vector<std::pair<std::string, std::string>> decodeForm(std::string_view text);

}  // namespace quindra::avm1
