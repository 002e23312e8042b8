// The plain reference of AlphaBlend and TransparentBlt: one pixel at a time, every rule checked
// at every pixel.
#include "host/gdi/halftone.h"
#include "host/gdi/sprite_pixels.h"
#include "host/gdi/sprite_request.h"

namespace host::gdi {
namespace {

// Both alpha kinds take the constant as the factor k. Only the colour key reads r.key.
uint32_t compose(const SpriteRequest& r, uint32_t s, uint32_t d) {
    switch (r.kind) {
        case SpriteKind::constant_alpha:
            return blend_constant(s, d, r.constant);
        case SpriteKind::source_alpha:
            return blend_source_alpha(s, d, r.constant);
        case SpriteKind::colour_key:
            return keyed_copy(s, d, r.key);
    }
    // Reached only by a kind outside the three cases, which leaves the destination pixel
    // unchanged.
    return d;
}

}  // namespace

// The per-pixel check against dst_clip stands in for an up-front intersection: the area is bounded
// by the destination's own size only, and each pixel outside the clip is skipped.
void reference_sprite_blt(const SpriteRequest& r) {
    const Box run = {r.x.dst_low(), r.y.dst_low(), r.x.dst_high(), r.y.dst_high()};
    const Box area = intersect(run, r.dst.bounds());
    if (area.empty()) return;
    // The filters span the whole bounded area, so their taps are looked up by destination
    // coordinates.
    const FilterAxis x_filter(r.x, area.left, area.right, r.src.width);
    const FilterAxis y_filter(r.y, area.top, area.bottom, r.src.height);
    for (int64_t y = area.top; y < area.bottom; ++y) {
        for (int64_t x = area.left; x < area.right; ++x) {
            if (!r.dst_clip.contains(x, y)) continue;
            const int64_t sx = r.x.source_of(x);
            const int64_t sy = r.y.source_of(y);
            // A pixel whose nearest source pixel falls outside the source is left alone, even when
            // smoothing.
            if (!r.src.bounds().contains(sx, sy)) continue;
            // When smoothing, sx and sy only decide whether the pixel is written; the colour comes
            // from the filter taps.
            const uint32_t s = r.smooth ? filtered_pixel(r.src, x_filter.taps(x), y_filter.taps(y))
                                        : r.src.at(sx, sy);
            uint32_t& d = r.dst.at(x, y);
            d = compose(r, s, d);
        }
    }
}

}  // namespace host::gdi
