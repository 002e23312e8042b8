// Filled ellipse rows from the thin ring.
#include "host/gdi/filled_ellipse.h"

#include <algorithm>
#include <limits>

#include "host/gdi/ellipse_ring.h"

namespace host::gdi {

FilledEllipse::FilledEllipse(const ArcGeometry& arc) {
    const std::vector<RayVector> ring = ellipse_ring(arc.axis_x2, arc.axis_y2);
    top_ = arc.pixel_y(arc.axis_y2);
    const size_t rows = static_cast<size_t>(arc.pixel_y(-arc.axis_y2) - top_ + 1);
    left_.assign(rows, std::numeric_limits<int64_t>::max());
    right_.assign(rows, std::numeric_limits<int64_t>::min());
    for (const RayVector& p : ring) {
        const size_t row = static_cast<size_t>(arc.pixel_y(p.y) - top_);
        const int64_t x = arc.pixel_x(p.x);
        left_[row] = std::min(left_[row], x);
        right_[row] = std::max(right_[row], x + 1);
    }
}

}  // namespace host::gdi
