// The growable array of a control's children, kept sorted bottom to top of the z-order.
#pragma once

#include <cstdint>

namespace zor {

class zorControlBase;

struct ChildArray {
    uint32_t capacity = 0;
    uint32_t count = 0;
    zorControlBase** items = nullptr;  // null until the first growth

    ChildArray() = default;
    // A snapshot: the same count, and slots of its own holding the same pointers.
    ChildArray(const ChildArray& other);
    ChildArray& operator=(const ChildArray&) = delete;
    ~ChildArray();

    // Reallocates to n slots, keeping the first count items and setting the rest to fill.
    void reserve(uint32_t n, zorControlBase* fill);
    // Puts child in the first free slot, growing 0 -> 8 -> 16 -> 32 ... when full.
    void append(zorControlBase* child);
    // Takes child out, moving the later items one slot down; false when it is not there.
    bool remove(const zorControlBase* child);
};

}  // namespace zor
