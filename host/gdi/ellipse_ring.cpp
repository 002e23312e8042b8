// The thin ellipse: one quadrant by the midpoint rule on pixel centres, its corner pixels removed,
// mirrored into the other three.
#include "host/gdi/ellipse_ring.h"

#include <algorithm>
#include <cstdlib>

#include "host/gdi/int128.h"

namespace host::gdi {
namespace {

using Wide = Int128;

// Positive outside the ellipse, negative inside; doubled coordinates, semi-axes a and b.
Wide implicit(int64_t x, int64_t y, int64_t a, int64_t b) {
    return static_cast<Wide>(b) * b * x * x + static_cast<Wide>(a) * a * y * y -
           static_cast<Wide>(a) * a * b * b;
}

// Top to right end, clockwise. Pixel centres lie on coordinates of a's parity in x and of b's in
// y, so steps are 2. Where the curve is flat, one step right per pixel choosing the row by the
// midpoint; where it is steep, one step down per pixel choosing the column.
std::vector<RayVector> quadrant_top_to_right(int64_t a, int64_t b) {
    const int64_t lowest_row = b & 1;
    int64_t x = a & 1;
    int64_t y = b;
    std::vector<RayVector> points;
    points.reserve(static_cast<size_t>(a / 2 + b / 2 + 2));  // a step covers 2 in x or in y
    points.push_back({x, y});
    // On the lowest row nothing steep is left (a flat ellipse gets there early): the run goes on
    // to the end of the axis.
    while (x < a &&
           (y == lowest_row || static_cast<Wide>(b) * b * x < static_cast<Wide>(a) * a * y)) {
        if (y - 2 >= lowest_row && implicit(x + 2, y - 1, a, b) > 0) y -= 2;
        x += 2;
        points.push_back({x, y});
    }
    while (y > lowest_row) {
        if (x < a && implicit(x + 1, y - 2, a, b) < 0) x += 2;
        y -= 2;
        points.push_back({x, y});
    }
    return points;
}

void append_unless_repeated(std::vector<RayVector>& ring, RayVector p) {
    if (ring.empty() || ring.back().x != p.x || ring.back().y != p.y) ring.push_back(p);
}

bool touching(const RayVector& p, const RayVector& q) {
    return std::llabs(p.x - q.x) <= 2 && std::llabs(p.y - q.y) <= 2;
}

// Drops every pixel of the quadrant whose two neighbours on it touch each other (the inner pixel
// of an L). Its two ends stay: on a flat ellipse the halves above and below the axis meet in the
// same or adjacent rows near the ends, and thinning across them would eat the whole run.
void remove_corners(std::vector<RayVector>& quadrant) {
    std::vector<RayVector> kept;
    kept.reserve(quadrant.size());
    for (const RayVector& p : quadrant) {
        while (kept.size() >= 2 && touching(kept[kept.size() - 2], p)) kept.pop_back();
        kept.push_back(p);
    }
    quadrant.swap(kept);
}

}  // namespace

std::vector<RayVector> ellipse_quadrant(int64_t a, int64_t b) {
    std::vector<RayVector> quadrant = quadrant_top_to_right(a, b);
    remove_corners(quadrant);
    return quadrant;
}

std::vector<RayVector> ellipse_ring(int64_t a, int64_t b) {
    std::vector<RayVector> quadrant = ellipse_quadrant(a, b);
    std::reverse(quadrant.begin(), quadrant.end());  // right end to top, counterclockwise
    std::vector<RayVector> ring;
    ring.reserve(quadrant.size() * 4);
    for (const RayVector& p : quadrant) append_unless_repeated(ring, p);
    for (auto p = quadrant.rbegin(); p != quadrant.rend(); ++p)
        append_unless_repeated(ring, {-p->x, p->y});
    for (const RayVector& p : quadrant) append_unless_repeated(ring, {-p.x, -p.y});
    for (auto p = quadrant.rbegin(); p != quadrant.rend(); ++p)
        append_unless_repeated(ring, {p->x, -p->y});
    if (ring.size() > 1 && ring.back().x == ring.front().x && ring.back().y == ring.front().y) {
        ring.pop_back();
    }
    return ring;
}

}  // namespace host::gdi
