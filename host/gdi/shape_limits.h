// How far the shape calls reach: as on the platform, coordinates are held to 27 bits, and
// ellipse boxes to a side the thin ring can be held for in memory.
#pragma once

#include <cstdint>

namespace host::gdi {

constexpr int64_t kLargestCoordinate = int64_t{1} << 27;
constexpr int64_t kLargestBoxSide = int64_t{1} << 16;

// A device coordinate (logical plus origin) the shape calls accept.
inline bool coordinate_in_range(int64_t v) {
    return v >= -kLargestCoordinate && v <= kLargestCoordinate;
}

}  // namespace host::gdi
