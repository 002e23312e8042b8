// Filter taps of the HALFTONE stretch in exact integer arithmetic, so the reference and the fast
// rows agree to the bit.
#include "host/gdi/halftone.h"

#include <algorithm>

#include "host/gdi/int128.h"

namespace host::gdi {
namespace {

using Wide = Int128;

// Run positions u in [0, length) whose source coordinate lies in [0, src_size).
void valid_run(const StretchAxis& axis, int64_t length, int64_t src_size, int64_t& lo,
               int64_t& hi) {
    if (axis.src_extent < 0) {
        lo = axis.src - src_size;
        hi = axis.src;
    } else {
        lo = -axis.src;
        hi = src_size - axis.src;
    }
    lo = std::max<int64_t>(lo, 0);
    hi = std::min(hi, length);
}

}  // namespace

FilterAxis::FilterAxis(const StretchAxis& axis, int64_t low, int64_t high, int64_t src_size)
    : low_(low) {
    const int64_t length = axis.dst_extent < 0 ? -axis.dst_extent : axis.dst_extent;
    const int64_t src_length = axis.src_extent < 0 ? -axis.src_extent : axis.src_extent;
    int64_t lo = 0;
    int64_t hi = 0;
    valid_run(axis, src_length, src_size, lo, hi);
    auto source = [&](int64_t u) {
        u = std::clamp(u, lo, hi - 1);
        return axis.src_extent < 0 ? axis.src - 1 - u : axis.src + u;
    };
    starts_.push_back(0);
    for (int64_t d = low; d < high; ++d) {
        // A pixel with no source inside gets no taps, which filters to 0; callers never ask.
        if (lo >= hi) {
            starts_.push_back(taps_.size());
            continue;
        }
        const int64_t t = axis.dst_extent < 0 ? axis.dst - 1 - d : d - axis.dst;
        if (length >= src_length) {
            // Bilinear: the destination centre in source pixels is num / den - 1/2.
            const Wide num = static_cast<Wide>(2 * t + 1) * src_length - length;
            const Wide den = 2 * static_cast<Wide>(length);
            const int64_t i = num <= 0 ? 0 : static_cast<int64_t>(num / den);
            const Wide frac = num <= 0 ? 0 : num % den;
            const auto next =
                static_cast<uint32_t>(static_cast<int64_t>((frac * kFilterOne + den / 2) / den));
            add(source(i), kFilterOne - next);
            add(source(i + 1), next);
        } else {
            // Box: the destination pixel covers [t * S, (t + 1) * S) in 1/D source pixels, the
            // weights rounded cumulatively so that they add up exactly.
            const Wide start = static_cast<Wide>(t) * src_length;
            const int64_t first = std::max(static_cast<int64_t>(start / length), lo);
            const int64_t last =
                std::min(static_cast<int64_t>((start + src_length - 1) / length), hi - 1);
            auto rounded = [&](int64_t u, bool end) -> uint32_t {
                if ((end && u >= last) || (!end && u <= first)) return end ? kFilterOne : 0;
                const Wide edge = static_cast<Wide>(end ? u + 1 : u) * length - start;
                return static_cast<uint32_t>(static_cast<int64_t>(
                    (edge * 2 * kFilterOne + src_length) / (2 * static_cast<Wide>(src_length))));
            };
            for (int64_t u = first; u <= last; ++u)
                add(source(u), rounded(u, true) - rounded(u, false));
        }
        starts_.push_back(taps_.size());
    }
}

// Zero weights are dropped and a pixel named twice in a row (at a clamped edge) is merged.
void FilterAxis::add(int64_t index, uint32_t weight) {
    if (weight == 0) return;
    const bool same = taps_.size() > starts_.back() && taps_.back().index == index;
    if (same) {
        taps_.back().weight += weight;
        return;
    }
    taps_.push_back({index, weight});
    src_low_ = std::min(src_low_, index);
    src_high_ = std::max(src_high_, index + 1);
}

uint32_t filtered_pixel(const Surface& src, std::span<const FilterTap> x,
                        std::span<const FilterTap> y) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = 0;
        for (const FilterTap& ty : y) {
            for (const FilterTap& tx : x)
                sum += ty.weight * tx.weight * ((src.at(tx.index, ty.index) >> shift) & 0xFFu);
        }
        result |= ((sum + kFilterOne * kFilterOne / 2) / (kFilterOne * kFilterOne)) << shift;
    }
    return result;
}

}  // namespace host::gdi
