// Arc corners from angles, held inside int so that absurd radii cannot overflow.
#include "runtime/image/arc_corners.h"

#include <climits>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

// Truncation toward zero.
int tocoordinate(double value) {
    if (!(value > INT_MIN)) return INT_MIN;
    if (!(value < INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

}  // namespace

ArcCorners arccorners(int x, int y, int start, int end, int rx, int ry) {
    const double s = start / 180.0 * kPi;
    const double e = end / 180.0 * kPi;
    const double cx = x;
    const double cy = y;
    return {tocoordinate(cx - rx),
            tocoordinate(cy - ry),
            tocoordinate(cx + rx),
            tocoordinate(cy + ry),
            tocoordinate(cx + rx * std::cos(s)),
            tocoordinate(cy - ry * std::sin(s)),
            tocoordinate(cx + rx * std::cos(e)),
            tocoordinate(cy - ry * std::sin(e))};
}
