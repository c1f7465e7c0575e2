#include "player/avm1/builtins/ArraySort.h"

#include <algorithm>
#include <numeric>

namespace quindra::avm1 {

std::vector<std::size_t> sortedIndexes(std::size_t count, const ElementOrder& order) {
  std::vector<std::size_t> indexes(count);
  std::iota(indexes.begin(), indexes.end(), std::size_t{0});
  std::vector<std::size_t> merged(count);
  // Bottom-up merging: every step reads and writes only within its two runs, so an order
  // that contradicts itself gives some permutation, never a read out of bounds.
  for (std::size_t width = 1; width < count; width *= 2) {
    for (std::size_t start = 0; start < count; start += 2 * width) {
      const std::size_t middle = std::min(start + width, count);
      const std::size_t end = std::min(start + 2 * width, count);
      std::size_t left = start;
      std::size_t right = middle;
      std::size_t out = start;
      while (left < middle && right < end) {
        merged[out++] = order(indexes[right], indexes[left]) < 0 ? indexes[right++] : indexes[left++];
      }
      while (left < middle) merged[out++] = indexes[left++];
      while (right < end) merged[out++] = indexes[right++];
    }
    indexes.swap(merged);
  }
  return indexes;
}

}  // namespace quindra::avm1
