// The HALFTONE stretch filter, one axis at a time: the source pixels that make each destination
// pixel and their weights, a box filter over the covered source when shrinking and bilinear
// between the two nearest source centres when growing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/gdi/blit_request.h"
#include "host/gdi/surface.h"

namespace host::gdi {

// The weights of one destination pixel add up to this on each axis.
constexpr uint32_t kFilterOne = 256;

struct FilterTap {
    int64_t index;  // source coordinate, device
    uint32_t weight;
};

class FilterAxis {
  public:
    // The taps of destination coordinates [low, high) of axis, reading only source coordinates
    // inside [0, src_size) and inside the source run; what falls outside is given to the
    // nearest pixel inside. Each of those destination pixels must have its nearest source
    // pixel inside [0, src_size).
    FilterAxis(const StretchAxis& axis, int64_t low, int64_t high, int64_t src_size);
    std::span<const FilterTap> taps(int64_t d) const {
        const size_t i = static_cast<size_t>(d - low_);
        return {taps_.data() + starts_[i], starts_[i + 1] - starts_[i]};
    }
    // The lowest and one past the highest source coordinate of any tap.
    int64_t src_low() const { return src_low_; }
    int64_t src_high() const { return src_high_; }

  private:
    void add(int64_t index, uint32_t weight);

    int64_t low_;
    int64_t src_low_ = INT64_MAX;
    int64_t src_high_ = INT64_MIN;
    std::vector<size_t> starts_;
    std::vector<FilterTap> taps_;
};

// Each byte of the source filtered at one destination pixel, rounded to the nearest.
uint32_t filtered_pixel(const Surface& src, std::span<const FilterTap> x,
                        std::span<const FilterTap> y);

}  // namespace host::gdi
