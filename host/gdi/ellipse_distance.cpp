// Nearest point on an ellipse: exact for circles and segments, otherwise by bisection on the
// root that the normal through the point gives (robust for points near the centre and axes).
#include "host/gdi/ellipse_distance.h"

#include <algorithm>
#include <cmath>

namespace host::gdi {
namespace {

constexpr int kBisectionSteps = 128;

// The root s of (r0 z0 / (s + r0))^2 + (z1 / (s + 1))^2 = 1, bracketed and halved.
double normal_root(double r0, double z0, double z1, double g) {
    const double n0 = r0 * z0;
    double low = z1 - 1.0;
    double high = g < 0.0 ? 0.0 : std::hypot(n0, z1) - 1.0;
    double s = low;
    for (int i = 0; i < kBisectionSteps; ++i) {
        s = 0.5 * (low + high);
        if (s == low || s == high) break;
        const double ratio0 = n0 / (s + r0);
        const double ratio1 = z1 / (s + 1.0);
        const double value = ratio0 * ratio0 + ratio1 * ratio1 - 1.0;
        if (value > 0.0) {
            low = s;
        } else if (value < 0.0) {
            high = s;
        } else {
            break;
        }
    }
    return s;
}

// First quadrant, e0 >= e1 > 0, y0 and y1 >= 0.
NearestPoint nearest_in_quadrant(double e0, double e1, double y0, double y1) {
    if (y1 > 0.0) {
        if (y0 > 0.0) {
            const double z0 = y0 / e0;
            const double z1 = y1 / e1;
            const double g = z0 * z0 + z1 * z1 - 1.0;
            if (g == 0.0) return {y0, y1, 0.0};
            const double r0 = (e0 / e1) * (e0 / e1);
            const double s = normal_root(r0, z0, z1, g);
            const double x0 = r0 * y0 / (s + r0);
            const double x1 = y1 / (s + 1.0);
            return {x0, x1, std::hypot(x0 - y0, x1 - y1)};
        }
        return {0.0, e1, std::fabs(y1 - e1)};
    }
    const double numerator = e0 * y0;
    const double denominator = e0 * e0 - e1 * e1;
    if (numerator < denominator) {
        const double ratio = numerator / denominator;
        const double x0 = e0 * ratio;
        const double x1 = e1 * std::sqrt(std::max(0.0, 1.0 - ratio * ratio));
        return {x0, x1, std::hypot(x0 - y0, x1)};
    }
    return {e0, 0.0, std::fabs(y0 - e0)};
}

}  // namespace

NearestPoint nearest_on_ellipse(double a, double b, double x, double y) {
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    NearestPoint q;
    if (a == b) {
        const double length = std::hypot(ax, ay);
        q = length > 0.0 ? NearestPoint{a * ax / length, a * ay / length, std::fabs(length - a)}
                         : NearestPoint{a, 0.0, a};
    } else if (a == 0.0 || b == 0.0) {
        const double qx = std::min(ax, a);
        const double qy = std::min(ay, b);
        q = {qx, qy, std::hypot(ax - qx, ay - qy)};
    } else if (a > b) {
        q = nearest_in_quadrant(a, b, ax, ay);
    } else {
        const NearestPoint swapped = nearest_in_quadrant(b, a, ay, ax);
        q = {swapped.y, swapped.x, swapped.distance};
    }
    return {std::copysign(q.x, x), std::copysign(q.y, y), q.distance};
}

}  // namespace host::gdi
