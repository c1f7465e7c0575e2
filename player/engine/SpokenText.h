// What a stage's texts say to someone who cannot see them. Texts are read as a page is: in
// lines, top to bottom, each left to right. A line is a row of texts side by side, the
// texts whose middles lie within the row's height; its texts are joined by spaces, and a
// text drawn again over itself (a shadow, say) is read once.
//
// Only the lines that changed are said: a movie's fixed lettering and the many numbers of
// a table it has drawn are said once, when they appear; after that, a readout that follows
// the pointer is said alone, whole, each time it changes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/engine/DrawList.h"

namespace quindra::engine {

// The lines of after that hold a text not in before (by owner, part and text) or where a
// text of before went away, joined by newlines; empty when only texts went away. Nothing
// when before and after show the same texts.
std::optional<std::string> changedLines(const std::vector<ShownText>& before, const std::vector<ShownText>& after);

// The same for after made by putting texts in place of others of the same owner and part:
// what changedLines() says of the texts before and after, without the texts before.
std::optional<std::string> linesChangedBy(const std::vector<ReplacedText>& replaced, const std::vector<ShownText>& after);

}  // namespace quindra::engine
