// The thin ellipse: one quadrant by the midpoint rule on pixel centres, mirrored into the other
// three, then corner pixels removed so that every pixel has exactly two neighbours on the ring.
#include "host/gdi/ellipse_ring.h"

#include <algorithm>
#include <cstdlib>

namespace host::gdi {
namespace {

using Wide = __int128;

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
    std::vector<RayVector> points = {{x, y}};
    while (x < a && static_cast<Wide>(b) * b * x < static_cast<Wide>(a) * a * y) {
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

// Drops every pixel whose two ring neighbours touch each other (the inner pixel of an L), also
// across the ring's closing joint.
void remove_corners(std::vector<RayVector>& ring) {
    std::vector<RayVector> kept;
    kept.reserve(ring.size());
    for (const RayVector& p : ring) {
        while (kept.size() >= 2 && touching(kept[kept.size() - 2], p)) kept.pop_back();
        kept.push_back(p);
    }
    constexpr size_t kSmallestRing = 4;
    bool changed = true;
    while (changed && kept.size() > kSmallestRing) {
        changed = false;
        const size_t n = kept.size();
        if (touching(kept[n - 2], kept[0])) {
            kept.pop_back();
            changed = true;
        } else if (touching(kept[n - 1], kept[1])) {
            kept.erase(kept.begin());
            changed = true;
        }
    }
    ring.swap(kept);
}

}  // namespace

std::vector<RayVector> ellipse_ring(int64_t a, int64_t b) {
    std::vector<RayVector> quadrant = quadrant_top_to_right(a, b);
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
    // Boxes two pixels wide or high are two straight runs side by side: nothing to thin.
    if (a >= 2 && b >= 2) remove_corners(ring);
    return ring;
}

}  // namespace host::gdi
