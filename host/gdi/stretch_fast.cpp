// Fast StretchBlt: each destination row's source gathered or filtered whole, then written. A run
// that neither scales nor mirrors is a BitBlt.
#include <vector>

#include "host/gdi/blit_fast.h"
#include "host/gdi/rop3.h"
#include "host/gdi/row_writer.h"
#include "host/gdi/stretch_rows.h"

namespace host::gdi {
namespace {

// Equal extents, sign included, map each destination pixel to one source pixel at a fixed offset.
bool is_plain_copy(const StretchAxis& axis) {
    return axis.dst_extent == axis.src_extent;
}

// For example, a source origin of 10 and a destination origin of 4 give src_dx 6, so destination x
// 4 reads source x 10.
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

// The source rows as they were before the transfer, when the source is the destination.
Surface source_before(const StretchRequest& r, std::vector<uint32_t>& copy) {
    // Writing over the memory it reads would feed already-written rows back in as source. A source
    // sharing the destination's top row is therefore copied first, and copy must outlive the
    // returned surface.
    const Surface& src = *r.src;
    if (!src.same_memory(r.dst)) return src;
    // The copy is packed top row first with stride equal to width, even for a bottom-up source.
    // Reserving up front keeps the inserts from reallocating.
    copy.reserve(static_cast<size_t>(src.width) * static_cast<size_t>(src.height));
    for (int y = 0; y < src.height; ++y)
        copy.insert(copy.end(), src.row(y), src.row(y) + src.width);
    return {copy.data(), src.width, src.width, src.height};
}

}  // namespace

void fast_stretch_blt(const StretchRequest& r) {
    // A plain copy goes to fast_bit_blt whole, before the pattern and clip checks here.
    if (is_plain_copy(r.x) && is_plain_copy(r.y)) return fast_bit_blt(as_block_transfer(r));
    // A raster op that reads the pattern draws nothing with a hollow brush.
    if (rop_uses_pattern(r.rop) && r.pattern.is_hollow()) return;
    Box area =
        intersect({r.x.dst_low(), r.y.dst_low(), r.x.dst_high(), r.y.dst_high()}, r.dst_clip);
    // With no source, the area is not trimmed to a source.
    if (r.src != nullptr) area = inside_source(r.x, r.y, *r.src, area);
    if (area.empty()) return;

    const int n = static_cast<int>(area.width());
    // One writer, built for the area's left edge and width, serves every row.
    RowWriter writer(r.rop, r.pattern, area.left, n);
    if (r.src == nullptr) {
        for (int64_t y = area.top; y < area.bottom; ++y)
            writer.write(r.dst.row(y) + area.left, nullptr, y);
        return;
    }
    std::vector<uint32_t> copy;
    const Surface source = source_before(r, copy);
    StretchRows rows(source, r.x, r.y, area, r.smooth);
    for (int64_t y = area.top; y < area.bottom; ++y)
        writer.write(r.dst.row(y) + area.left, rows.row(y), y);
}

}  // namespace host::gdi
