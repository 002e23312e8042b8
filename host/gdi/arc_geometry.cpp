// Arc geometry and the exact angle comparisons of its rays.
#include "host/gdi/arc_geometry.h"

#include "host/gdi/int128.h"

namespace host::gdi {
namespace {

using Wide = Int128;

Wide cross(const RayVector& a, const RayVector& b) {
    // Products are taken in 128 bits because two 64-bit doubled coordinates can overflow a 64-bit
    // product.
    return static_cast<Wide>(a.x) * b.y - static_cast<Wide>(a.y) * b.x;
}

Wide dot(const RayVector& a, const RayVector& b) {
    return static_cast<Wide>(a.x) * b.x + static_cast<Wide>(a.y) * b.y;
}

// A zero vector (a point at the centre) points along the x axis.
RayVector direction(RayVector v) {
    if (v.x == 0 && v.y == 0) v.x = 1;
    return v;
}

// 0 for angles in [0, pi) counterclockwise from start, 1 for [pi, 2 pi).
int half_turn(const RayVector& start, const RayVector& v) {
    const Wide c = cross(start, v);
    if (c > 0) return 0;
    if (c < 0) return 1;
    // A zero cross product means collinear rays: the same direction (dot at least 0) falls in the
    // first half-turn, the opposite direction in the second.
    return dot(start, v) >= 0 ? 0 : 1;
}

RayVector ray_to(int64_t x, int64_t y, int64_t centre_x2, int64_t centre_y2) {
    // Doubling the point and flipping y puts it in the doubled, y-up frame of the centre; for a
    // box from 0 to 4, centre_x2 is 3, so x 0 maps to -3.
    return direction({2 * x - centre_x2, centre_y2 - 2 * y});
}

}  // namespace

ArcGeometry make_arc_geometry(const Box& box, int64_t start_x, int64_t start_y, int64_t end_x,
                              int64_t end_y) {
    ArcGeometry arc;
    arc.centre_x2 = box.left + box.right - 1;
    arc.centre_y2 = box.top + box.bottom - 1;
    arc.axis_x2 = box.width() - 1;
    arc.axis_y2 = box.height() - 1;
    arc.start = ray_to(start_x, start_y, arc.centre_x2, arc.centre_y2);
    arc.end = ray_to(end_x, end_y, arc.centre_x2, arc.centre_y2);
    // Rays pointing the same way give the whole ellipse rather than an empty arc; opposite rays
    // give half of it.
    arc.full = cross(arc.start, arc.end) == 0 && dot(arc.start, arc.end) > 0;
    return arc;
}

bool sweeps_before(const RayVector& start, const RayVector& a, const RayVector& b) {
    const RayVector s = direction(start);
    const RayVector u = direction(a);
    const RayVector v = direction(b);
    const int half_u = half_turn(s, u);
    const int half_v = half_turn(s, v);
    // Rays in different half-turns are ordered by half; within one half-turn they are less than pi
    // apart, so the sign of their cross product decides.
    if (half_u != half_v) return half_u < half_v;
    return cross(u, v) >= 0;
}

bool on_arc(const ArcGeometry& arc, RayVector v) {
    return arc.full || sweeps_before(arc.start, v, arc.end);
}

}  // namespace host::gdi
