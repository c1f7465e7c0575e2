// The plain text of a field's HTML text: tags dropped, a line break and the end of a
// paragraph that text follows made a carriage return, the five XML entities decoded.
#pragma once

#include <string>
#include <string_view>

namespace quindra::engine {

std::string plainTextOfHtml(std::string_view html);

}  // namespace quindra::engine
