// The one-pixel ring of an ellipse: an 8-connected closed curve in counterclockwise order. Where
// the halves of a flat ellipse fall into the same row near its ends, it runs out and back there.
#pragma once

#include <cstdint>
#include <vector>

#include "host/gdi/arc_geometry.h"

namespace host::gdi {

// Points relative to the centre in doubled, y-up coordinates (see ArcGeometry), counterclockwise
// from the right end of the horizontal axis. axis_x2 and axis_y2 are twice the semi-axes (the
// box's width and height less one). Mirror-symmetric about both axes.
std::vector<RayVector> ellipse_ring(int64_t axis_x2, int64_t axis_y2);
// The ring's points with x >= 0 and y >= 0, from the top clockwise; the ring is this quadrant
// mirrored about both axes.
std::vector<RayVector> ellipse_quadrant(int64_t axis_x2, int64_t axis_y2);

}  // namespace host::gdi
