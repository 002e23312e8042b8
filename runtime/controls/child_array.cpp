// The growable, z-ordered array of a control's children.
#include "runtime/controls/child_array.h"

#include <algorithm>

namespace zor {

// The copy gets exactly count slots. A snapshot of an empty array keeps items null, and its
// destructor has nothing to free.
ChildArray::ChildArray(const ChildArray& other) : capacity(other.count), count(other.count) {
    if (count == 0) return;
    items = new zorControlBase*[count];
    std::copy(other.items, other.items + count, items);
}

ChildArray::~ChildArray() {
    delete[] items;
}

void ChildArray::reserve(uint32_t n, zorControlBase* fill) {
    auto* grown = new zorControlBase*[n];
    // A null items array holds nothing. kept is capped at n, so shrinking from count 10 to n 4
    // copies only the first 4 pointers.
    uint32_t kept = items ? std::min(count, n) : 0;
    if (kept) std::copy(items, items + kept, grown);
    std::fill(grown + kept, grown + n, fill);
    if (!items) count = 0;
    delete[] items;
    items = grown;
    capacity = n;
    if (count > capacity) count = capacity;
}

void ChildArray::append(zorControlBase* child) {
    if (!items) {
        reserve(8, nullptr);
    } else if (count == capacity) {
        // When full, the capacity doubles (8 to 16 to 32), so the write below always has a free
        // slot.
        reserve(2 * capacity, nullptr);
    }
    items[count] = child;
    count += 1;
}

bool ChildArray::remove(const zorControlBase* child) {
    zorControlBase** end = items + count;
    zorControlBase** found = std::find(items, end, child);
    if (found == end) return false;
    // Shifting the later items down keeps the rest in their sorted order.
    std::copy(found + 1, end, found);
    count -= 1;
    return true;
}

}  // namespace zor
