// Logical points of a shape call as device points (plus the viewport origin), refused beyond
// the coordinates the platform accepts.
#pragma once

#include <optional>
#include <vector>

#include "host/gdi/device_context.h"
#include "host/gdi/line_stroke.h"
#include "host/gdi/shape_limits.h"

namespace host::gdi {

inline std::optional<DevicePoint> device_point(const DeviceContext& dc, int64_t x, int64_t y) {
    const DevicePoint p{x + dc.origin.x, y + dc.origin.y};
    if (!coordinate_in_range(p.x) || !coordinate_in_range(p.y)) return std::nullopt;
    return p;
}

// Empty when any point is out of range.
inline std::vector<DevicePoint> device_points(const DeviceContext& dc, const POINT* points,
                                              int count) {
    std::vector<DevicePoint> result;
    result.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::optional<DevicePoint> p = device_point(dc, points[i].x, points[i].y);
        if (!p) return {};
        result.push_back(*p);
    }
    return result;
}

}  // namespace host::gdi
