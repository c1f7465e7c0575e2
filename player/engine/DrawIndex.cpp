/*
 * Files a draw list's items under horizontal bands, so that a lookup reads only the bands an area
 * reaches. The constructor passes over the items twice: first to measure their extent and find the
 * runs, then, with the band height fixed, to file each item. Both filing and lookup go through
 * bandOf, so they must keep sharing its rounding. What itemsMeeting returns are candidates, whose
 * bounds may still miss the area.
 */
#include "player/engine/DrawIndex.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace quindra::engine {

namespace {

// Bands of about this many stage pixels, and no more bands than this however tall the stage.
constexpr double kBandPixels = 32;
constexpr std::size_t kMostBands = 64;

bool placeable(const RectF& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

const FillDraw* fillOf(const DrawItem& item) { return std::get_if<FillDraw>(&item.draw); }

}  // namespace

DrawIndex::DrawIndex(const DrawList& list) : m_itemCount(list.items.size()), m_runStarts(list.items.size()) {
  double top = 0;
  double bottom = 0;
  bool any = false;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    m_runStarts[i] = i;
    if (i > 0) {
      const FillDraw* fill = fillOf(item);
      const FillDraw* previous = fillOf(list.items[i - 1]);
      // Copying the previous start carries it along the run: if items 3, 4 and 5 share an owner
      // and outline, all three get 3. A fill without an outline starts its own run.
      if (fill && previous && fill->outline && fill->outline == previous->outline &&
          item.owner == list.items[i - 1].owner) {
        m_runStarts[i] = m_runStarts[i - 1];
      }
    }
    if (item.bounds.isEmpty() || !placeable(item.bounds)) continue;
    top = any ? std::min(top, item.bounds.top) : item.bounds.top;
    bottom = any ? std::max(bottom, item.bounds.bottom) : item.bounds.bottom;
    any = true;
  }
  const double height = bottom - top;
  // A height of 100 gives 4 bands of 25 pixels; 3200 would need 100, so it gets 64 bands of 50. No
  // height still gives one band.
  const auto bands = static_cast<std::size_t>(std::clamp(std::ceil(height / kBandPixels), 1.0, double(kMostBands)));
  m_top = top;
  // The minimum of 1 keeps bandOf from dividing by zero.
  m_bandHeight = std::max(height / static_cast<double>(bands), 1.0);
  m_bands.resize(bands);
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const RectF& bounds = list.items[i].bounds;
    if (bounds.isEmpty()) continue;  // meets nothing
    if (!placeable(bounds)) {  // reaching without end
      m_unplaced.push_back(static_cast<std::uint32_t>(i));
      continue;
    }
    for (std::size_t band = bandOf(bounds.top), last = bandOf(bounds.bottom); band <= last; ++band) {
      m_bands[band].push_back(static_cast<std::uint32_t>(i));
    }
  }
}

std::size_t DrawIndex::bandOf(double y) const {
  const double band = std::floor((y - m_top) / m_bandHeight);
  // Positions beyond the ends fall into the first or last band.
  return static_cast<std::size_t>(std::clamp(band, 0.0, static_cast<double>(m_bands.size() - 1)));
}

std::vector<std::size_t> DrawIndex::itemsMeeting(const RectF& area) const {
  std::vector<std::size_t> found;
  if (area.isEmpty()) return found;
  if (!placeable(area)) {  // reaching without end: every item, to be judged one by one
    found.resize(m_itemCount);
    for (std::size_t i = 0; i < m_itemCount; ++i) found[i] = i;
    return found;
  }
  for (std::size_t band = bandOf(area.top), last = bandOf(area.bottom); band <= last; ++band) {
    found.insert(found.end(), m_bands[band].begin(), m_bands[band].end());
  }
  found.insert(found.end(), m_unplaced.begin(), m_unplaced.end());
  // An item reaching several bands turns up several times; sorting restores painting order and
  // brings the repeats together, as unique needs.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace quindra::engine
