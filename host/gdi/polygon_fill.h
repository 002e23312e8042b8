// The inside of a polygon by ALTERNATE (odd crossings) or WINDING (non-zero winding number).
// Pixel (x, y) is inside when the edges crossing its row at or left of x say so; an edge
// covers the rows from its upper end up to, not including, its lower end.
#pragma once

#include <vector>

#include "host/gdi/line_stroke.h"
#include "host/gdi/span_filler.h"

namespace host::gdi {

void fill_polygon(const std::vector<DevicePoint>& points, int mode, const SpanFiller& filler);

}  // namespace host::gdi
