// Filled ellipse rows from the thin ring.
#include "host/gdi/filled_ellipse.h"

#include <algorithm>
#include <limits>

#include "host/gdi/ellipse_ring.h"
#include "host/pixels/fast_paths.h"

namespace host::gdi {

FilledEllipse::FilledEllipse(const ArcGeometry& arc) {
    top_ = arc.pixel_y(arc.axis_y2);
    const size_t rows = static_cast<size_t>(arc.pixel_y(-arc.axis_y2) - top_ + 1);
    left_.assign(rows, std::numeric_limits<int64_t>::max());
    right_.assign(rows, std::numeric_limits<int64_t>::min());
    if (!pixels::fast_paths_enabled()) {
        for (const RayVector& p : ellipse_ring(arc.axis_x2, arc.axis_y2)) widen(arc, p.y, p.x, p.x);
        return;
    }
    // The ring is symmetric about both axes: a row's ends are the mirrored quadrant's, and the
    // whole ring need not be built.
    for (const RayVector& p : ellipse_quadrant(arc.axis_x2, arc.axis_y2)) {
        widen(arc, p.y, -p.x, p.x);
        widen(arc, -p.y, -p.x, p.x);
    }
}

void FilledEllipse::widen(const ArcGeometry& arc, int64_t y, int64_t from_x, int64_t to_x) {
    const size_t row = static_cast<size_t>(arc.pixel_y(y) - top_);
    left_[row] = std::min(left_[row], arc.pixel_x(from_x));
    right_[row] = std::max(right_[row], arc.pixel_x(to_x) + 1);
}

}  // namespace host::gdi
