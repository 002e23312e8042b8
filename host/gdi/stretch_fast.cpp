// Fast StretchBlt: the nearest source column of every destination column worked out once, then
// each row gathered and written whole. A run that neither scales nor mirrors is a BitBlt.
#include <vector>

#include "host/gdi/blit_fast.h"
#include "host/gdi/rop3.h"
#include "host/gdi/row_writer.h"

namespace host::gdi {
namespace {

bool is_plain_copy(const StretchAxis& axis) {
    return axis.dst_extent == axis.src_extent;
}

BlitRequest as_block_transfer(const StretchRequest& r) {
    BlitRequest block;
    block.dst = r.dst;
    block.dst_clip = r.dst_clip;
    block.dst_rect = {r.x.dst_low(), r.y.dst_low(), r.x.dst_high(), r.y.dst_high()};
    block.src = r.src;
    block.src_dx = r.x.src - r.x.dst;
    block.src_dy = r.y.src - r.y.dst;
    block.rop = r.rop;
    block.pattern = r.pattern;
    return block;
}

// The destination run [low, high) met with the coordinates whose source lies inside
// [0, src_size): the map is monotonic, so they form one run.
void keep_inside_source(const StretchAxis& axis, int64_t src_size, int64_t& low, int64_t& high) {
    auto inside = [&](int64_t d) {
        const int64_t s = axis.source_of(d);
        return s >= 0 && s < src_size;
    };
    while (low < high && !inside(low)) ++low;
    while (high > low && !inside(high - 1)) --high;
}

// The source rows as they were before the transfer, when the source is the destination.
Surface source_before(const StretchRequest& r, std::vector<uint32_t>& copy) {
    const Surface& src = *r.src;
    if (!src.same_memory(r.dst)) return src;
    copy.reserve(static_cast<size_t>(src.width) * static_cast<size_t>(src.height));
    for (int y = 0; y < src.height; ++y)
        copy.insert(copy.end(), src.row(y), src.row(y) + src.width);
    return {copy.data(), src.width, src.width, src.height};
}

}  // namespace

void fast_stretch_blt(const StretchRequest& r) {
    if (is_plain_copy(r.x) && is_plain_copy(r.y)) return fast_bit_blt(as_block_transfer(r));
    if (rop_uses_pattern(r.rop) && r.pattern.is_hollow()) return;
    Box area =
        intersect({r.x.dst_low(), r.y.dst_low(), r.x.dst_high(), r.y.dst_high()}, r.dst_clip);
    if (r.src != nullptr) {
        keep_inside_source(r.x, r.src->width, area.left, area.right);
        keep_inside_source(r.y, r.src->height, area.top, area.bottom);
    }
    if (area.empty()) return;

    const int n = static_cast<int>(area.width());
    RowWriter writer(r.rop, r.pattern, area.left, n);
    if (r.src == nullptr) {
        for (int64_t y = area.top; y < area.bottom; ++y)
            writer.write(r.dst.row(y) + area.left, nullptr, y);
        return;
    }
    std::vector<uint32_t> copy;
    const Surface source = source_before(r, copy);
    std::vector<int64_t> columns(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) columns[static_cast<size_t>(i)] = r.x.source_of(area.left + i);
    std::vector<uint32_t> gathered(static_cast<size_t>(n));
    for (int64_t y = area.top; y < area.bottom; ++y) {
        const uint32_t* source_row = source.row(r.y.source_of(y));
        for (int i = 0; i < n; ++i)
            gathered[static_cast<size_t>(i)] = source_row[columns[static_cast<size_t>(i)]];
        writer.write(r.dst.row(y) + area.left, gathered.data(), y);
    }
}

}  // namespace host::gdi
