// The plain text of a field's HTML text: tags dropped, each line break and each end of a
// paragraph made a carriage return, the five XML entities decoded.
#pragma once

#include <string>
#include <string_view>

namespace quindra::engine {

std::string plainTextOfHtml(std::string_view html);

}  // namespace quindra::engine
