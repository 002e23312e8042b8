// The thin-ring check of drawcircle's output.
#include "tests/support/circle_check.h"

#include <algorithm>
#include <climits>
#include <sstream>
#include <utility>

namespace testsupport {
namespace {

// A view of the picture that tells whether a position holds a ring pixel. Positions outside the
// picture count as not ring, so neighbour counts and the fill need no border checks of their own.
// It keeps a reference to the pixels, so it must not outlive the vector.
struct Ring {
    const std::vector<uint32_t>& pixels;
    int width;
    int height;

    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               pixels[static_cast<size_t>(y) * width + x] == kRingColour;
    }
    // Counts the ring pixels among the eight positions around (x, y), leaving out the centre
    // itself; each pixel of a one-pixel-wide closed curve has exactly two.
    int neighbours(int x, int y) const {
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) n += (dx || dy) && at(x + dx, y + dy);
        return n;
    }
};

std::string where(const char* what, int x, int y) {
    std::ostringstream out;
    out << what << " at (" << x << ", " << y << ")";
    return out.str();
}

// Depth-first fill over ring pixels joined in any of eight directions, counting each one once. The
// start must be a ring pixel, because it is marked seen before the loop. The count is later
// compared with the total to find a ring in pieces.
size_t connected_from(const Ring& ring, int x0, int y0) {
    std::vector<bool> seen(ring.pixels.size(), false);
    std::vector<std::pair<int, int>> todo{{x0, y0}};
    seen[static_cast<size_t>(y0) * ring.width + x0] = true;
    size_t reached = 0;
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        ++reached;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, ny = y + dy;
                // The loop also visits (x, y) itself, but that pixel is already marked seen and so
                // is not queued again.
                if (!ring.at(nx, ny)) continue;
                size_t i = static_cast<size_t>(ny) * ring.width + nx;
                if (!seen[i]) {
                    seen[i] = true;
                    todo.push_back({nx, ny});
                }
            }
    }
    return reached;
}

}  // namespace

// Scans row by row and returns at the first problem. The symmetry test mirrors x to 2*cx - 1 - x
// because the box's right side is exclusive: with cx = 10 and r = 5 the columns are 5..14, and x =
// 5 mirrors to 14.
std::string circle_problem(const std::vector<uint32_t>& pixels, int width, int height, int cx,
                           int cy, int r) {
    Ring ring{pixels, width, height};
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    size_t count = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            // Black (0) is the background and is passed over.
            if (p == 0) continue;
            if (p != kRingColour) return where("a pixel neither ring nor black", x, y);
            if (ring.neighbours(x, y) != 2) return where("a ring pixel without two neighbours", x, y);
            // The box is (cx - r, cy - r) to (cx + r, cy + r) with exclusive right and bottom.
            if (!ring.at(2 * cx - 1 - x, y) || !ring.at(x, 2 * cy - 1 - y))
                return where("an asymmetric ring pixel", x, y);
            // The first ring pixel in scan order, the left-most of the top row, is the seed for
            // the connectivity check.
            if (count++ == 0) first_x = x, first_y = y;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    // A picture with no ring pixels at all gets this answer, not a bounds message.
    if (count == 0) return "no ring";
    // The last ring column must be cx + r - 1 because the right side is exclusive: cx = 10 and r =
    // 5 need columns 5 to 14, and the same holds for rows.
    if (left != cx - r || right != cx + r - 1 || top != cy - r || bottom != cy + r - 1) {
        std::ostringstream out;
        out << "ring spans (" << left << ", " << top << ")-(" << right << ", " << bottom << ")";
        return out.str();
    }
    // This check runs last; by now every non-black pixel is known to be ring with two neighbours,
    // and the fill must reach all count of them.
    if (connected_from(ring, first_x, first_y) != count) return "the ring is in pieces";
    return "ok";
}

}  // namespace testsupport
