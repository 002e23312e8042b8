// Fast block transfers. Overlap of source and destination in one surface is handled by the row
// order (and a copy of the row when a row is its own source), so a copy behaves like memmove.
#include "host/gdi/blit_fast.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/gdi/rop3.h"
#include "host/gdi/row_writer.h"

namespace host::gdi {
namespace {

constexpr uint8_t kSourceCopy = 0xCC;

// Where the operation may write at all, before looking at the source.
Box writable_area(const Box& rect, const Box& clip, uint8_t rop, const BrushPattern& pattern) {
    if (rop_uses_pattern(rop) && pattern.is_hollow()) return {};
    return intersect(rect, clip);
}

// Rows in an order that reads every source row before it is overwritten.
bool rows_bottom_up(const BlitRequest& r) {
    return r.src != nullptr && r.src->same_memory(r.dst) && r.src_dy < 0;
}

// A source copy of whole, contiguous rows in the same direction is one memmove.
bool copy_as_one_block(const BlitRequest& r, const Box& area) {
    const Surface& s = *r.src;
    return area.width() == r.dst.width && area.width() == s.width && r.dst.stride == r.dst.width &&
           s.stride == s.width;
}

void copy_source(const BlitRequest& r, const Box& area) {
    const size_t row_bytes = static_cast<size_t>(area.width()) * sizeof(uint32_t);
    uint32_t* first_dst = r.dst.row(area.top) + area.left;
    const uint32_t* first_src = r.src->row(area.top + r.src_dy) + area.left + r.src_dx;
    if (copy_as_one_block(r, area)) {
        std::memmove(first_dst, first_src, row_bytes * static_cast<size_t>(area.height()));
        return;
    }
    const bool bottom_up = rows_bottom_up(r);
    for (int64_t i = 0; i < area.height(); ++i) {
        const int64_t y = bottom_up ? area.bottom - 1 - i : area.top + i;
        std::memmove(r.dst.row(y) + area.left, r.src->row(y + r.src_dy) + area.left + r.src_dx,
                     row_bytes);
    }
}

}  // namespace

void fast_bit_blt(const BlitRequest& r) {
    Box area = writable_area(r.dst_rect, r.dst_clip, r.rop, r.pattern);
    if (r.src != nullptr) area = intersect(area, r.src->bounds().shifted(-r.src_dx, -r.src_dy));
    if (area.empty()) return;
    if (r.rop == kSourceCopy) return copy_source(r, area);

    const int n = static_cast<int>(area.width());
    RowWriter writer(r.rop, r.pattern, area.left, n);
    // A row that is its own source is read from a copy.
    const bool same_rows = r.src != nullptr && r.src->same_memory(r.dst) && r.src_dy == 0;
    std::vector<uint32_t> source_row(same_rows ? static_cast<size_t>(n) : 0);
    const bool bottom_up = rows_bottom_up(r);
    for (int64_t i = 0; i < area.height(); ++i) {
        const int64_t y = bottom_up ? area.bottom - 1 - i : area.top + i;
        const uint32_t* s = nullptr;
        if (r.src != nullptr) {
            s = r.src->row(y + r.src_dy) + area.left + r.src_dx;
            if (same_rows) {
                std::copy(s, s + n, source_row.begin());
                s = source_row.data();
            }
        }
        writer.write(r.dst.row(y) + area.left, s, y);
    }
}

}  // namespace host::gdi
