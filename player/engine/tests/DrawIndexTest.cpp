#include "player/engine/DrawIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace quindra::engine {
namespace {

DrawItem itemAt(const RectF& bounds) { return DrawItem{1, 0, FillDraw{}, bounds}; }

// Whatever the area, every item that meets it is among those found, in painting order,
// each once; for an area a row high, few of the others are.
TEST(DrawIndexTest, FindsEveryItemThatMeetsTheArea) {
  constexpr double kEndless = std::numeric_limits<double>::infinity();
  constexpr double kRowHeight = 30;
  DrawList list;
  for (int row = 0; row < 20; ++row) {
    for (int column = 0; column < 20; ++column) {
      list.items.push_back(itemAt({column * 30.0, row * kRowHeight, column * 30.0 + 20, row * kRowHeight + 20}));
    }
  }
  list.items.push_back(itemAt({-100, -100, 700, 700}));       // behind everything
  list.items.push_back(itemAt({0, -kEndless, 10, kEndless}));  // reaching without end
  list.items.push_back(itemAt({}));                            // empty
  list.items.push_back(itemAt({5, 590, 15, 1200}));            // past the others
  const DrawIndex index(list);
  const RectF areas[] = {{0, 0, 600, 600}, {31, 31, 49, 49}, {21, 21, 29, 29}, {-500, -500, -400, -400},
                         {100, 589.5, 130, 591}, {0, 1100, 20, 1101}, {250, 0, 251, 600}};
  for (const RectF& area : areas) {
    const std::vector<std::size_t> found = index.itemsMeeting(area);
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end());
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      const bool listed = std::binary_search(found.begin(), found.end(), i);
      if (list.items[i].bounds.intersects(area)) {
        EXPECT_TRUE(listed) << "item " << i << " in " << area.left << ", " << area.top;
      }
    }
    if (area.height() <= kRowHeight) {
      EXPECT_LT(found.size(), list.items.size() / 4) << "a row of the stage: " << area.left << ", " << area.top;
    }
  }
}

}  // namespace
}  // namespace quindra::engine
