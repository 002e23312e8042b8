// Fast HALFTONE rows: the source filtered for a run of destination pixels, vertically into
// column sums first and then across, bit-identical to filtered_pixel.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/gdi/halftone.h"

namespace host::gdi {

class HalftoneRows {
  public:
    // Destination columns [left, left + n) of x.
    HalftoneRows(const FilterAxis& x, int64_t left, int n);
    // out[i] = filtered_pixel(src, x.taps(left + i), y) for i in [0, n).
    void filter(const Surface& src, std::span<const FilterTap> y, uint32_t* out);

  private:
    void sum_columns(const Surface& src, std::span<const FilterTap> y);

    const FilterAxis& x_;
    const int64_t left_;
    const int n_;
    std::vector<uint16_t> sums_;  // four channel sums per source column from x.src_low()
};

}  // namespace host::gdi
