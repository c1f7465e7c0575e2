/*
 * Combines text formats whose members may be open, and keeps the formats of a text as runs of
 * units. The run lengths add up to the length given to reset, and no run is empty. Changing a
 * range cuts the runs at its two ends, changes those between and joins equal neighbours again.
 */
#include "player/engine/TextFormat.h"

#include <algorithm>

namespace quindra::engine {

namespace {

// Calls f(member of a, member of b) for each member of the two formats.
template <typename F>
void forEachMember(TextFormat& a, const TextFormat& b, F f) {
  // apply and keepShared both work through this list, so a member missing here would be neither
  // set nor compared.
  f(a.font, b.font);
  f(a.size, b.size);
  f(a.color, b.color);
  f(a.bold, b.bold);
  f(a.italic, b.italic);
  f(a.underline, b.underline);
  f(a.url, b.url);
  f(a.target, b.target);
  f(a.align, b.align);
  f(a.leftMargin, b.leftMargin);
  f(a.rightMargin, b.rightMargin);
  f(a.indent, b.indent);
  f(a.leading, b.leading);
  f(a.blockIndent, b.blockIndent);
  f(a.bullet, b.bullet);
  f(a.tabStops, b.tabStops);
}

}  // namespace

void TextFormat::apply(const TextFormat& over) {
  forEachMember(*this, over, [](auto& mine, const auto& theirs) {
    if (theirs) mine = theirs;
  });
}

void TextFormat::keepShared(const TextFormat& other) {
  forEachMember(*this, other, [](auto& mine, const auto& theirs) {
    // A member open on one side only counts as different and ends open.
    if (mine != theirs) mine.reset();
  });
}

void FormatRuns::reset(std::size_t length, const TextFormat& format) {
  m_runs.clear();
  m_length = length;
  if (length > 0) m_runs.push_back({length, format});
}

// Returns the index of the run that starts at index, or the number of runs at the end of the text.
// One run of 5 cut at 2 becomes runs of 2 and 3, and the result is 1. An existing boundary is not
// cut, which keeps empty runs out.
std::size_t FormatRuns::splitAt(std::size_t index) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < m_runs.size(); ++i) {
    if (start == index) return i;
    const std::size_t end = start + m_runs[i].length;
    if (index < end) {
      Run tail{end - index, m_runs[i].format};
      m_runs[i].length = index - start;
      m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
      return i + 1;
    }
    start = end;
  }
  return m_runs.size();
}

void FormatRuns::mergeNeighbours() {
  std::vector<Run> merged;
  for (Run& run : m_runs) {
    if (!merged.empty() && merged.back().format == run.format) {
      merged.back().length += run.length;
    } else {
      merged.push_back(std::move(run));
    }
  }
  m_runs = std::move(merged);
}

void FormatRuns::apply(std::size_t begin, std::size_t end, const TextFormat& format) {
  end = std::min(end, m_length);
  if (begin >= end) return;
  const std::size_t first = splitAt(begin);
  // The end is cut second, because a cut at begin would shift an index found earlier. In one run
  // of 10, the range 3 to 6 gives runs of 3, 3 and 4, with first 1 and last 2.
  const std::size_t last = splitAt(end);
  for (std::size_t i = first; i < last; ++i) m_runs[i].format.apply(format);
  mergeNeighbours();
}

std::optional<TextFormat> FormatRuns::shared(std::size_t begin, std::size_t end) const {
  end = std::min(end, m_length);
  if (begin >= end) return std::nullopt;
  std::optional<TextFormat> common;
  std::size_t start = 0;
  for (const Run& run : m_runs) {
    const std::size_t runEnd = start + run.length;
    // Takes the runs that overlap the range. The first gives its whole format, and later ones can
    // only open members of it.
    if (runEnd > begin && start < end) {
      if (common) {
        common->keepShared(run.format);
      } else {
        common = run.format;
      }
    }
    start = runEnd;
  }
  return common;
}

std::optional<TextFormat> FormatRuns::first() const {
  return m_runs.empty() ? std::nullopt : std::optional<TextFormat>(m_runs.front().format);
}

}  // namespace quindra::engine
