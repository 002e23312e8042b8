// A figure's segments one after another, keeping the dash position.
#include "host/gdi/line_stroke.h"

#include <cmath>

namespace host::gdi {

void LineStroke::segment(DevicePoint a, DevicePoint b) {
    // A pen that draws nothing leaves the dash position where it was.
    if (!pen_.draws) return;
    if (pen_.width <= 1) {
        // steps_ counts every pixel step, drawn or not, so the next segment's dashes carry on from
        // there.
        steps_ += draw_thin_segment(a, b, dashes_, steps_, plotter_);
        return;
    }
    draw_wide_segment(a, b, pen_, dashes_, length_, plotter_);
    // Wide dashes are placed by Euclidean length along the figure, which is added after this
    // segment is laid out.
    length_ += std::hypot(static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y));
}

void LineStroke::figure(const std::vector<DevicePoint>& points, bool closed) {
    for (size_t i = 1; i < points.size(); ++i) segment(points[i - 1], points[i]);
    if (closed && points.size() > 1) segment(points.back(), points.front());
}

}  // namespace host::gdi
