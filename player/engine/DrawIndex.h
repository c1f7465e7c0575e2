// A draw list's items by the bands of stage rows their bounds reach, so that a repaint of a
// small area visits the items that may meet it instead of every item of the frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "player/engine/DrawList.h"

namespace quindra::engine {

class DrawIndex {
public:
  // Holds while the list keeps its items and their bounds.
  explicit DrawIndex(const DrawList& list);

  // The items, in painting order, whose bounds may meet area; the others surely do not.
  std::vector<std::size_t> itemsMeeting(const RectF& area) const;
  // The first item of the run each item is drawn in, as DrawList::render groups fills.
  const std::vector<std::size_t>& runStarts() const { return m_runStarts; }

private:
  std::size_t bandOf(double y) const;

  std::size_t m_itemCount = 0;
  double m_top = 0;
  double m_bandHeight = 1;
  std::vector<std::vector<std::uint32_t>> m_bands;
  std::vector<std::uint32_t> m_unplaced;  // bounds reaching without end: in every band
  std::vector<std::size_t> m_runStarts;
};

}  // namespace quindra::engine
