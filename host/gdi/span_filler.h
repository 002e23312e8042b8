// Paints the inside of a shape with a brush, one row run at a time, inside the clip.
#pragma once

#include <cstdint>

#include "host/gdi/brush_pattern.h"
#include "host/gdi/surface.h"

namespace host::gdi {

class SpanFiller {
  public:
    SpanFiller(const BrushPattern& pattern, const Surface& surface, const Box& clip);

    // Device row y, columns [left, right); the parts outside the clip are left out.
    void fill(int64_t y, int64_t left, int64_t right) const;
    // Every row of box, clipped.
    void fill_box(const Box& box) const;
    // Whether nothing would be painted (a hollow brush).
    bool paints_nothing() const { return pattern_.is_hollow(); }
    const Box& clip() const { return clip_; }

  private:
    BrushPattern pattern_;
    Surface surface_;
    Box clip_;
    bool solid_fast_;
    uint32_t solid_word_;
};

}  // namespace host::gdi
