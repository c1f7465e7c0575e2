// Array.sort and Array.sortOn: the option bits, and a stable merge sort that stays within
// bounds whatever a script's compare function answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace quindra::avm1 {

enum SortOption : std::uint32_t {
  kSortCaseInsensitive = 1,
  kSortDescending = 2,
  kSortUnique = 4,
  kSortReturnIndexedArray = 8,
  kSortNumeric = 16,
};

// <0, 0 or >0 as element a belongs before, with or after element b.
using ElementOrder = std::function<int(std::size_t a, std::size_t b)>;

// The indexes 0 to count-1 in sorted order; equal elements keep their order.
std::vector<std::size_t> sortedIndexes(std::size_t count, const ElementOrder& order);

}  // namespace quindra::avm1
