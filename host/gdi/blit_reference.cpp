// Reference block transfers. The source is read from a copy taken before anything is written
// when it shares memory with the destination, which gives overlapping copies memmove semantics.
#include "host/gdi/blit_reference.h"

#include <vector>

#include "host/gdi/halftone.h"
#include "host/gdi/rop3.h"

namespace host::gdi {
namespace {

// The source as it was before the transfer.
class SourceSnapshot {
  public:
    SourceSnapshot(const Surface* src, const Surface& dst)
        : surface_(src != nullptr ? *src : Surface{}) {
        if (src == nullptr || !src->same_memory(dst)) return;
        copy_.reserve(static_cast<size_t>(src->width) * static_cast<size_t>(src->height));
        for (int y = 0; y < src->height; ++y) {
            copy_.insert(copy_.end(), src->row(y), src->row(y) + src->width);
        }
        surface_ = {copy_.data(), src->width, src->width, src->height};
    }
    bool contains(int64_t x, int64_t y) const { return surface_.bounds().contains(x, y); }
    uint32_t at(int64_t x, int64_t y) const { return surface_.at(x, y); }
    const Surface& surface() const { return surface_; }

  private:
    Surface surface_;
    std::vector<uint32_t> copy_;
};

// Writes one destination pixel from source word s, unless the brush leaves it alone.
void apply_pixel(const Surface& dst, uint8_t rop, const BrushPattern& pattern, int64_t x, int64_t y,
                 uint32_t s) {
    uint32_t p = 0;
    if (rop_uses_pattern(rop)) {
        if (!pattern.covers(x, y)) return;
        p = pattern.word(x, y);
    }
    uint32_t& d = dst.at(x, y);
    d = rop3_reference(rop, p, s, d);
}

// Writes one destination pixel: nothing when it is clipped, when the source pixel it needs is
// outside the source, or when the brush leaves it alone.
void transfer_pixel(const Surface& dst, const Box& clip, uint8_t rop, const BrushPattern& pattern,
                    const SourceSnapshot* source, int64_t x, int64_t y, int64_t sx, int64_t sy) {
    if (!clip.contains(x, y)) return;
    uint32_t s = 0;
    if (source != nullptr) {
        if (!source->contains(sx, sy)) return;
        s = source->at(sx, sy);
    }
    apply_pixel(dst, rop, pattern, x, y, s);
}

// HALFTONE writes the pixels that the nearest-pixel stretch writes, with the filtered source.
void halftone_stretch(const StretchRequest& r, const SourceSnapshot& source, const Box& area) {
    const FilterAxis x_filter(r.x, area.left, area.right, source.surface().width);
    const FilterAxis y_filter(r.y, area.top, area.bottom, source.surface().height);
    for (int64_t y = area.top; y < area.bottom; ++y) {
        for (int64_t x = area.left; x < area.right; ++x) {
            if (!r.dst_clip.contains(x, y)) continue;
            if (!source.contains(r.x.source_of(x), r.y.source_of(y))) continue;
            apply_pixel(r.dst, r.rop, r.pattern, x, y,
                        filtered_pixel(source.surface(), x_filter.taps(x), y_filter.taps(y)));
        }
    }
}

}  // namespace

void reference_bit_blt(const BlitRequest& r) {
    const SourceSnapshot snapshot(r.src, r.dst);
    const SourceSnapshot* source = r.src != nullptr ? &snapshot : nullptr;
    // Only pixels of the destination surface can be written; the rest are not visited.
    const Box area = intersect(r.dst_rect, r.dst.bounds());
    for (int64_t y = area.top; y < area.bottom; ++y) {
        for (int64_t x = area.left; x < area.right; ++x) {
            transfer_pixel(r.dst, r.dst_clip, r.rop, r.pattern, source, x, y, x + r.src_dx,
                           y + r.src_dy);
        }
    }
}

void reference_stretch_blt(const StretchRequest& r) {
    const SourceSnapshot snapshot(r.src, r.dst);
    const SourceSnapshot* source = r.src != nullptr ? &snapshot : nullptr;
    const Box run = {r.x.dst_low(), r.y.dst_low(), r.x.dst_high(), r.y.dst_high()};
    const Box area = intersect(run, r.dst.bounds());
    if (area.empty()) return;
    if (r.smooth && source != nullptr) return halftone_stretch(r, snapshot, area);
    for (int64_t y = area.top; y < area.bottom; ++y) {
        for (int64_t x = area.left; x < area.right; ++x) {
            transfer_pixel(r.dst, r.dst_clip, r.rop, r.pattern, source, x, y, r.x.source_of(x),
                           r.y.source_of(y));
        }
    }
}

}  // namespace host::gdi
