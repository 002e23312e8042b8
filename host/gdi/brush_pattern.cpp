// The brush as a raster-operation pattern.
#include "host/gdi/brush_pattern.h"

#include "host/gdi/colour.h"
#include "host/gdi/hatch.h"

namespace host::gdi {

// The background colour and mode are copied from dc here, so later SetBkColor or SetBkMode calls
// do not change a pattern already built.
BrushPattern::BrushPattern(const DeviceContext& dc, const Brush& brush)
    : style_(brush.style),
      hatch_(brush.hatch),
      lines_(brush.pixel),
      background_(pixel_of(dc.background_color)),
      transparent_(dc.background_mode == TRANSPARENT) {}

bool BrushPattern::covers(int64_t x, int64_t y) const {
    switch (style_) {
        case BrushStyle::solid:
            return true;
        case BrushStyle::hollow:
            return false;
        case BrushStyle::hatched:
            // In OPAQUE mode a hatch covers every pixel and its gaps take the background colour.
            // In TRANSPARENT mode it covers only pixels on the hatch lines.
            return !transparent_ || hatch_bit(hatch_, x, y);
    }
    return false;
}

uint32_t BrushPattern::word(int64_t x, int64_t y) const {
    // Solid and hollow brushes give the brush colour at every pixel; under a hollow brush covers()
    // is false, so the word never lands.
    if (style_ != BrushStyle::hatched) return lines_;
    return hatch_bit(hatch_, x, y) ? lines_ : background_;
}

void BrushPattern::fill_row(int64_t x, int64_t y, int n, uint32_t* words, uint32_t* mask) const {
    // Hatches repeat every 8 pixels: work out one period and repeat it.
    const int period = style_ == BrushStyle::hatched ? 8 : 1;
    // The loop computes only the first min(n, period) pixels, and does so through word and covers.
    for (int i = 0; i < n && i < period; ++i) {
        words[i] = word(x + i, y);
        mask[i] = covers(x + i, y) ? 0xFFFFFFFFu : 0u;
    }
    // Each later pixel copies the one a period back. For example, a hatch with n = 20 computes
    // pixels 0..7 and copies pixels 8..19 from i - 8; a solid brush computes pixel 0 and copies
    // it.
    for (int i = period; i < n; ++i) {
        words[i] = words[i - period];
        mask[i] = mask[i - period];
    }
}

}  // namespace host::gdi
