// Sorting for sequences that are usually almost in order already, as the crossings of a row
// are: insertion sort while it stays cheap, a full sort once the moves pass a small multiple
// of the length, so the worst case stays n log n.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace host::gdi {

template <class T, class Less>
void sort_nearly_sorted(std::vector<T>& items, Less less) {
    size_t moves_left = 4 * items.size() + 16;
    for (size_t i = 1; i < items.size(); ++i) {
        for (size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) {
            if (moves_left == 0) return std::sort(items.begin(), items.end(), less);
            --moves_left;
            std::swap(items[j], items[j - 1]);
        }
    }
}

}  // namespace host::gdi
