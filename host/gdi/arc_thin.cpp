// One-pixel arcs: the part of the thin ring from the start ray to the end ray, dashed by pixel.
#include "host/gdi/arc_rasterisers.h"
#include "host/gdi/dash_pattern.h"
#include "host/gdi/ellipse_ring.h"

namespace host::gdi {

void draw_thin_arc(const ArcGeometry& arc, const Pen& pen, const PenPlotter& plotter) {
    const std::vector<RayVector> ring = ellipse_ring(arc.axis_x2, arc.axis_y2);
    const size_t n = ring.size();
    // The ring is counterclockwise: start at its first pixel past the start ray.
    size_t first = 0;
    for (size_t i = 1; i < n; ++i) {
        if (!sweeps_before(arc.start, ring[first], ring[i])) first = i;
    }
    const DashPattern dashes(pen.dashes);
    for (size_t step = 0; step < n; ++step) {
        const RayVector& p = ring[(first + step) % n];
        if (!on_arc(arc, p)) break;
        if (dashes.on_at(step)) plotter.plot(arc.pixel_x(p.x), arc.pixel_y(p.y));
    }
}

}  // namespace host::gdi
