// Row runs of a brush: pixel by pixel as the reference, whole rows for a solid brush.
#include "host/gdi/span_filler.h"

#include <algorithm>

#include "host/gdi/word_fill.h"
#include "host/pixels/fast_paths.h"

namespace host::gdi {

SpanFiller::SpanFiller(const BrushPattern& pattern, const Surface& surface, const Box& clip)
    : pattern_(pattern),
      surface_(surface),
      clip_(clip),
      solid_fast_(pattern.is_solid() && pixels::fast_paths_enabled()),
      solid_word_(pattern.word(0, 0)) {}

void SpanFiller::fill(int64_t y, int64_t left, int64_t right) const {
    if (y < clip_.top || y >= clip_.bottom) return;
    left = std::max(left, clip_.left);
    right = std::min(right, clip_.right);
    if (left >= right || pattern_.is_hollow()) return;
    uint32_t* row = surface_.row(y);
    if (solid_fast_) return fill_words(row + left, static_cast<size_t>(right - left), solid_word_);
    for (int64_t x = left; x < right; ++x) {
        if (pattern_.covers(x, y)) row[x] = pattern_.word(x, y);
    }
}

void SpanFiller::fill_box(const Box& box) const {
    const Box rows = intersect(box, clip_);
    if (rows.empty() || pattern_.is_hollow()) return;
    // Whole rows of a bitmap without padding lie one after the other: one run for all of them.
    if (solid_fast_ && rows.left == 0 && rows.right == surface_.width &&
        surface_.stride == surface_.width) {
        const size_t count = static_cast<size_t>(rows.width() * rows.height());
        return fill_words(surface_.row(rows.top), count, solid_word_);
    }
    for (int64_t y = rows.top; y < rows.bottom; ++y) fill(y, rows.left, rows.right);
}

}  // namespace host::gdi
