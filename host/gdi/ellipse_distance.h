// The point of an ellipse nearest to a given point.
#pragma once

namespace host::gdi {

struct NearestPoint {
    double x;
    double y;
    double distance;
};

// Ellipse centred at the origin with semi-axes a (along x) and b (along y), both at least 0; a
// zero semi-axis makes it a segment.
NearestPoint nearest_on_ellipse(double a, double b, double x, double y);

}  // namespace host::gdi
