// Row runs of a brush: pixel by pixel as the reference, whole rows for a solid brush.
#include "host/gdi/span_filler.h"

#include <algorithm>
#include <cstring>

#include "host/gdi/fast_paths.h"

namespace host::gdi {

SpanFiller::SpanFiller(const BrushPattern& pattern, const Surface& surface, const Box& clip)
    : pattern_(pattern),
      surface_(surface),
      clip_(clip),
      solid_row_fill_(pattern.is_solid() && fast_paths_enabled()) {
    if (solid_row_fill_ && !clip.empty()) {
        solid_row_.assign(static_cast<size_t>(clip.width()), pattern.word(0, 0));
    }
}

void SpanFiller::fill(int64_t y, int64_t left, int64_t right) const {
    if (y < clip_.top || y >= clip_.bottom) return;
    left = std::max(left, clip_.left);
    right = std::min(right, clip_.right);
    if (left >= right || pattern_.is_hollow()) return;
    uint32_t* row = surface_.row(y);
    if (solid_row_fill_) {
        // One copy of a prepared row: memcpy moves whole vectors, however the words line up.
        std::memcpy(row + left, solid_row_.data(), static_cast<size_t>(right - left) * 4);
        return;
    }
    for (int64_t x = left; x < right; ++x) {
        if (pattern_.covers(x, y)) row[x] = pattern_.word(x, y);
    }
}

}  // namespace host::gdi
