// Lines with a pen: one-pixel lines step from pixel to pixel and leave out their last one;
// wider lines cover every pixel whose centre lies within half the width of the line, with the
// pen's caps. Dashes run on from one segment of a figure to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/gdi/dash_pattern.h"
#include "host/gdi/gdi_objects.h"
#include "host/gdi/pen_plotter.h"

namespace host::gdi {

struct DevicePoint {
    int64_t x = 0;
    int64_t y = 0;
};

// One-pixel line from a to b without b; dash steps counted from first_step. Returns the steps
// taken, drawn or not.
uint64_t draw_thin_segment(DevicePoint a, DevicePoint b, const DashPattern& dashes,
                           uint64_t first_step, const PenPlotter& plotter);
// Wide line from a to b; its dashes start at position along the figure. Returns how many drawn
// stretches it laid out.
size_t draw_wide_segment(DevicePoint a, DevicePoint b, const Pen& pen, const DashPattern& dashes,
                         double position, const PenPlotter& plotter);

class LineStroke {
  public:
    LineStroke(const Pen& pen, const PenPlotter& plotter)
        : pen_(pen), plotter_(plotter), dashes_(pen.dashes) {}

    void segment(DevicePoint a, DevicePoint b);
    // Segments from each point to the next, and back to the first when closed.
    void figure(const std::vector<DevicePoint>& points, bool closed);

  private:
    const Pen& pen_;
    const PenPlotter& plotter_;
    DashPattern dashes_;
    uint64_t steps_ = 0;
    double length_ = 0.0;
};

}  // namespace host::gdi
