// The two arc rasterisers: one-pixel pens walk the thin ring, wider pens cover every pixel whose
// centre lies within half the width of the curve.
#pragma once

#include <cstdint>

#include "host/gdi/arc_geometry.h"
#include "host/gdi/gdi_objects.h"
#include "host/gdi/pen_plotter.h"

namespace host::gdi {

void draw_thin_arc(const ArcGeometry& arc, const Pen& pen, const PenPlotter& plotter);
// Returns how many pixels it measured against the ellipse.
uint64_t draw_wide_arc(const ArcGeometry& arc, const Pen& pen, const PenPlotter& plotter);

}  // namespace host::gdi
