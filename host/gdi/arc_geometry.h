// An arc in device pixels, in doubled coordinates so that the centre of a box with an even side
// (which falls between two pixels) is still a whole number.
#pragma once

#include <cstdint>

#include "host/gdi/box.h"

namespace host::gdi {

// A direction from the centre, doubled, y pointing up.
struct RayVector {
    int64_t x = 0;
    int64_t y = 0;
};

struct ArcGeometry {
    // Twice the centre: left + right - 1 and top + bottom - 1 of the box (right and bottom
    // exclusive), so the ring touches the box's first and last pixel on each side.
    int64_t centre_x2 = 0;
    int64_t centre_y2 = 0;
    // Twice the semi-axes, from pixel centre to pixel centre: width - 1 and height - 1.
    int64_t axis_x2 = 0;
    int64_t axis_y2 = 0;
    RayVector start;
    RayVector end;
    // Start and end rays coincide: the whole ellipse, starting at the start ray.
    bool full = false;

    // Device pixel of a point given relative to the centre in doubled, y-up coordinates.
    int64_t pixel_x(int64_t x2) const { return (centre_x2 + x2) / 2; }
    int64_t pixel_y(int64_t y2) const { return (centre_y2 - y2) / 2; }
};

// box: device coordinates, non-empty; start and end: device points on the two rays.
ArcGeometry make_arc_geometry(const Box& box, int64_t start_x, int64_t start_y, int64_t end_x,
                              int64_t end_y);

// Whether v lies on the arc: its angle, counterclockwise from the start ray, is at most that of
// the end ray. Exact for whole-number vectors.
bool on_arc(const ArcGeometry& arc, RayVector v);
// Whether a comes before b (or with it) sweeping counterclockwise from the start ray.
bool sweeps_before(const RayVector& start, const RayVector& a, const RayVector& b);

}  // namespace host::gdi
