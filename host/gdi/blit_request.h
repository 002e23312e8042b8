// A block transfer resolved to device coordinates: what the reference and the fast paths of
// BitBlt and StretchBlt both take.
#pragma once

#include <cstdint>

#include "host/gdi/box.h"
#include "host/gdi/brush_pattern.h"
#include "host/gdi/int128.h"
#include "host/gdi/surface.h"

namespace host::gdi {

struct BlitRequest {
    Surface dst;
    Box dst_clip;  // the destination's surface met with its clip region
    Box dst_rect;  // the rectangle asked for, device coordinates, unclipped
    // The source when the operation reads one: source pixel = destination pixel + offset.
    const Surface* src = nullptr;
    int64_t src_dx = 0;
    int64_t src_dy = 0;
    uint8_t rop = 0;
    BrushPattern pattern;
};

// One axis of a stretch, device coordinates: the destination run starts at dst and covers
// |dst_extent| pixels, backwards when negative (the pixels dst + extent .. dst - 1); the source
// run likewise. Runs of opposite direction mirror.
struct StretchAxis {
    int64_t dst = 0;
    int64_t dst_extent = 0;
    int64_t src = 0;
    int64_t src_extent = 0;

    // The lowest destination coordinate and one past the highest.
    int64_t dst_low() const { return dst_extent < 0 ? dst + dst_extent : dst; }
    int64_t dst_high() const { return dst_extent < 0 ? dst : dst + dst_extent; }
    // The nearest source coordinate for destination coordinate d in the run: the source pixel
    // under the centre of d, counted in each run's own direction.
    int64_t source_of(int64_t d) const;
};

struct StretchRequest {
    Surface dst;
    Box dst_clip;
    StretchAxis x;
    StretchAxis y;
    const Surface* src = nullptr;
    uint8_t rop = 0;
    BrushPattern pattern;
    bool smooth = false;  // HALFTONE: the source filtered rather than sampled
};

inline int64_t StretchAxis::source_of(int64_t d) const {
    const int64_t dst_length = dst_extent < 0 ? -dst_extent : dst_extent;
    const int64_t src_length = src_extent < 0 ? -src_extent : src_extent;
    const int64_t step = dst_extent < 0 ? dst - 1 - d : d - dst;
    const auto scaled =
        static_cast<int64_t>(Int128(2 * step + 1) * src_length / Int128(2 * dst_length));
    return src_extent < 0 ? src - 1 - scaled : src + scaled;
}

}  // namespace host::gdi
