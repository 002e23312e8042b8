// Discs of a pen's half width, for round caps and joins: every pixel whose centre lies within
// the radius of the point.
#pragma once

#include <cmath>
#include <cstdint>

#include "host/gdi/pen_plotter.h"

namespace host::gdi {

// floor(v) held within [low, high].
inline int64_t clamped_floor(double v, int64_t low, int64_t high) {
    const double f = std::floor(v);
    if (!(f >= static_cast<double>(low))) return low;
    if (f > static_cast<double>(high)) return high;
    return static_cast<int64_t>(f);
}

inline void stamp_disc(const PenPlotter& plotter, double x, double y, double r) {
    const Box& clip = plotter.clip;
    const int64_t top = clamped_floor(y - r, clip.top, clip.bottom);
    const int64_t bottom = clamped_floor(y + r, clip.top - 1, clip.bottom - 1);
    const int64_t left = clamped_floor(x - r, clip.left, clip.right);
    const int64_t right = clamped_floor(x + r, clip.left - 1, clip.right - 1);
    for (int64_t py = top; py <= bottom; ++py) {
        for (int64_t px = left; px <= right; ++px) {
            const double dx = static_cast<double>(px) - x;
            const double dy = static_cast<double>(py) - y;
            if (dx * dx + dy * dy <= r * r) plotter.plot(px, py);
        }
    }
}

}  // namespace host::gdi
