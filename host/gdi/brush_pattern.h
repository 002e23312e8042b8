// The selected brush as the pattern P of a raster operation, with the background colour and mode
// of the device context for the gaps of a hatch.
#pragma once

#include <cstdint>

#include "host/gdi/device_context.h"

namespace host::gdi {

class BrushPattern {
  public:
    BrushPattern() = default;
    explicit BrushPattern(const DeviceContext& dc) : BrushPattern(dc, *dc.brush) {}
    // A brush other than the selected one, with dc's background colour and mode.
    BrushPattern(const DeviceContext& dc, const Brush& brush);

    // Whether the operation touches device pixel (x, y): not under a hollow brush, nor in the
    // gaps of a hatch drawn in TRANSPARENT mode.
    bool covers(int64_t x, int64_t y) const;
    // P at device pixel (x, y).
    uint32_t word(int64_t x, int64_t y) const;

    bool is_solid() const { return style_ == BrushStyle::solid; }
    bool is_hollow() const { return style_ == BrushStyle::hollow; }
    // Some pixels are left alone (hatch gaps in TRANSPARENT mode).
    bool has_gaps() const { return style_ == BrushStyle::hatched && transparent_; }
    // P and the coverage mask (all ones where covered) for n pixels of row y from column x.
    void fill_row(int64_t x, int64_t y, int n, uint32_t* words, uint32_t* mask) const;

  private:
    BrushStyle style_ = BrushStyle::solid;
    int hatch_ = 0;
    uint32_t lines_ = 0;
    uint32_t background_ = 0;
    bool transparent_ = false;
};

}  // namespace host::gdi
