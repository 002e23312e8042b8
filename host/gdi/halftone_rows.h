// Fast HALFTONE rows: the source filtered for a run of destination pixels, vertically into
// column sums first and then across, bit-identical to filtered_pixel.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/gdi/halftone.h"
#include "host/pixels/variants.h"

namespace host::gdi {

// The two passes. A column sum keeps each channel's weighted sum in 16 bits (at most 255 x 256);
// the pass across widens to 32.
struct HalftonePasses {
    // sums[4 c + k] = the sum over y of weight x byte k of src.row(index)[first + c], for c in
    // [0, count).
    void (*sum_columns)(const Surface& src, std::span<const FilterTap> y, int64_t first,
                        int64_t count, uint16_t* sums);
    // out[i] = the pixel of destination column left + i from the column sums, whose first is
    // source column x.src_low().
    void (*filter_across)(const FilterAxis& x, int64_t left, int n, const uint16_t* sums,
                          uint32_t* out);
};

// Every variant this processor runs, the portable passes first.
const pixels::Variants<HalftonePasses>& halftone_pass_variants();

#ifdef ZOR_X86
const HalftonePasses& sse2_halftone_passes();
#endif

class HalftoneRows {
  public:
    // Destination columns [left, left + n) of x.
    HalftoneRows(const FilterAxis& x, int64_t left, int n);
    // out[i] = filtered_pixel(src, x.taps(left + i), y) for i in [0, n).
    void filter(const Surface& src, std::span<const FilterTap> y, uint32_t* out);

  private:
    const HalftonePasses& passes_;
    const FilterAxis& x_;
    const int64_t left_;
    const int n_;
    std::vector<uint16_t> sums_;  // four channel sums per source column from x.src_low()
};

}  // namespace host::gdi
