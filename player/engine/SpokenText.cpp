/*
 * Works out what to say when a stage's texts change. changedLines() compares two whole lists by
 * owner and part, while TextLines::linesChangedBy() takes a list of replacements and keeps its
 * grouping into lines between calls. Both group with linesOf(), pick the lines that hold a new
 * text or overlap the height of a lost one, and join what read() makes of them. No value means no
 * text changed; an empty string means something changed but no line was picked.
 */
#include "player/engine/SpokenText.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

namespace quindra::engine {

namespace {

using TextKey = std::pair<std::uint64_t, std::uint32_t>;

double middle(const RectF& r) { return (r.top + r.bottom) / 2; }

std::vector<ReadLine> linesOf(const std::vector<ShownText>& texts) {
  // By middle, ties in painting order; the middles beside the indices, for a quick sort.
  std::vector<std::pair<double, std::size_t>> order;
  order.reserve(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) order.emplace_back(middle(texts[i].bounds), i);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ReadLine> lines;
  for (const auto& [textMiddle, index] : order) {
    const RectF& bounds = texts[index].bounds;
    // Middles arrive in ascending order, so testing against the bottom is enough. The row grows as
    // texts join: after one spanning 0 to 10, a middle of 12 starts a new line, but if a text
    // spanning 0 to 20 (middle 10) came between, the bottom is 20 and 12 joins.
    if (lines.empty() || textMiddle > lines.back().bottom) lines.push_back({bounds.top, bounds.bottom, {}});
    ReadLine& line = lines.back();
    line.top = std::min(line.top, bounds.top);
    line.bottom = std::max(line.bottom, bounds.bottom);
    line.texts.push_back(index);
  }
  return lines;
}

std::string read(const ReadLine& line, const std::vector<ShownText>& texts) {
  std::vector<std::size_t> order = line.texts;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return texts[a].bounds.left < texts[b].bounds.left; });
  std::vector<std::size_t> read;
  for (const std::size_t index : order) {
    const ShownText& text = texts[index];
    // Both tests are needed: two cells of a table that each show "0" are read twice because their
    // bounds do not intersect.
    const bool again = std::any_of(read.begin(), read.end(), [&](std::size_t earlier) {
      return texts[earlier].text == text.text && texts[earlier].bounds.intersects(text.bounds);
    });
    if (!again) read.push_back(index);
  }
  std::string words;
  for (const std::size_t index : read) {
    if (!words.empty()) words += ' ';
    words += texts[index].text;
  }
  return words;
}

// The lines that hold an added text or meet the place of one gone, read.
std::string linesHolding(const std::vector<ReadLine>& lines, const std::vector<ShownText>& texts,
                         const std::vector<bool>& added, const std::vector<RectF>& goneBounds) {
  std::string said;
  for (const ReadLine& line : lines) {
    const bool holdsNew = std::any_of(line.texts.begin(), line.texts.end(), [&](std::size_t i) { return added[i]; });
    const bool lostOne = std::any_of(goneBounds.begin(), goneBounds.end(), [&](const RectF& bounds) {
      // Only heights are compared, so a text lost anywhere along a row has the whole row read
      // again.
      return bounds.top < line.bottom && line.top < bounds.bottom;
    });
    if (!holdsNew && !lostOne) continue;
    if (!said.empty()) said += '\n';
    said += read(line, texts);
  }
  return said;
}

}  // namespace

std::optional<std::string> changedLines(const std::vector<ShownText>& before, const std::vector<ShownText>& after) {
  std::map<TextKey, std::string_view> gone;
  for (const ShownText& text : before) gone.emplace(TextKey{text.owner, text.part}, text.text);
  std::vector<bool> added(after.size());
  bool changed = false;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const auto found = gone.find({after[i].owner, after[i].part});
    if (found != gone.end() && found->second == after[i].text) {
      // Matched entries leave the map, so what remains has gone or changed. A changed text stays
      // in it and is also marked added, so both its old and new places count.
      gone.erase(found);
    } else {
      added[i] = true;
      changed = true;
    }
  }
  if (!changed && gone.empty()) return std::nullopt;

  std::vector<RectF> goneBounds;
  for (const ShownText& text : before) {
    if (gone.count({text.owner, text.part})) goneBounds.push_back(text.bounds);
  }
  return linesHolding(linesOf(after), after, added, goneBounds);
}

std::optional<std::string> linesChangedBy(const std::vector<ReplacedText>& replaced,
                                          const std::vector<ShownText>& after) {
  TextLines lines;
  return lines.linesChangedBy(replaced, after);
}

std::optional<std::string> TextLines::linesChangedBy(const std::vector<ReplacedText>& replaced,
                                                     const std::vector<ShownText>& after) {
  // The kept lines hold indices into after, so another count makes them useless. With nothing kept
  // yet this also holds, and forgetting is harmless.
  if (m_textCount != after.size()) forget();
  std::vector<bool> added(after.size());
  std::vector<RectF> goneBounds;
  for (const ReplacedText& text : replaced) {
    // Checked before the text is compared, because a text that moved with its words unchanged
    // still alters the grouping.
    if (text.before.bounds != after[text.index].bounds) forget();
    if (text.before.text == after[text.index].text) continue;
    added[text.index] = true;
    goneBounds.push_back(text.before.bounds);
  }
  if (goneBounds.empty()) return std::nullopt;
  if (!m_textCount) {
    m_lines = linesOf(after);
    m_textCount = after.size();
    // linesOf() puts each text in exactly one line, so this reverse index is filled completely.
    m_lineOf.assign(after.size(), 0);
    for (std::size_t line = 0; line < m_lines.size(); ++line) {
      for (const std::size_t text : m_lines[line].texts) m_lineOf[text] = line;
    }
  }
  // The lines holding a new text or crossed by where an old one stood, without a look at
  // the texts of every line.
  m_saying.assign(m_lines.size(), false);
  for (const ReplacedText& text : replaced) {
    if (added[text.index]) m_saying[m_lineOf[text.index]] = true;
  }
  for (std::size_t line = 0; line < m_lines.size(); ++line) {
    // The old place is tested as well as the new: a text that changes while moving from the first
    // row to the third has both rows read, if other texts still make up the first.
    m_saying[line] = m_saying[line] || std::any_of(goneBounds.begin(), goneBounds.end(), [&](const RectF& bounds) {
                       return bounds.top < m_lines[line].bottom && m_lines[line].top < bounds.bottom;
                     });
  }
  std::string said;
  for (std::size_t line = 0; line < m_lines.size(); ++line) {
    if (!m_saying[line]) continue;
    if (!said.empty()) said += '\n';
    said += read(m_lines[line], after);
  }
  return said;
}

// Resetting the count is what makes linesChangedBy() build the lines again. m_saying can stay, as
// it is assigned afresh before each use.
void TextLines::forget() {
  m_lines.clear();
  m_lineOf.clear();
  m_textCount.reset();
}

}  // namespace quindra::engine
