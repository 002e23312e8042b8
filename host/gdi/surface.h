// The pixels a device context draws into: a bitmap's memory or a window's client area.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/gdi/box.h"

namespace host::gdi {

// Rows from the top; stride in words, negative for a bottom-up bitmap.
struct Surface {
    uint32_t* top_row = nullptr;
    ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;

    uint32_t* row(int64_t y) const { return top_row + static_cast<ptrdiff_t>(y) * stride; }
    uint32_t& at(int64_t x, int64_t y) const { return row(y)[x]; }
    Box bounds() const { return {0, 0, width, height}; }
    bool same_memory(const Surface& other) const { return top_row == other.top_row; }
};

}  // namespace host::gdi
