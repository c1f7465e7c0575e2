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
std::optional<std::string> linesChangedBy(const std::vector<ReplacedText>& replaced,
                                          const std::vector<ShownText>& after);

// A row of texts side by side, as read.
struct ReadLine {
  double top = 0;
  double bottom = 0;
  std::vector<std::size_t> texts;  // indices into the texts the line was made of
};

// The lines of a stage's texts, kept from one reading to the next while the texts keep
// their places: a readout that changes alone costs its own line, not a sort of every text.
class TextLines {
public:
  // What linesChangedBy() says; replaced must be every change to after since the last call.
  std::optional<std::string> linesChangedBy(const std::vector<ReplacedText>& replaced,
                                            const std::vector<ShownText>& after);
  // The texts were put together anew: their lines are made again when next needed.
  void forget();

private:
  std::vector<ReadLine> m_lines;
  std::vector<std::size_t> m_lineOf;       // of each text, into m_lines
  std::vector<bool> m_saying;              // the lines a change is in, while they are read
  std::optional<std::size_t> m_textCount;  // of the texts m_lines were made of
};

}  // namespace quindra::engine
