// The drawing primitives: clearing to the background, reading one pixel, arcs and circles.
#include <climits>
#include <cmath>

#include "runtime/image/image_argument.h"
#include "runtime/image/pixel_loops.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Truncation toward zero, held inside int so that absurd radii cannot overflow.
int tocoordinate(double value) {
    if (!(value > INT_MIN)) return INT_MIN;
    if (!(value < INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

}  // namespace

void clearimage(PIMAGE pimg) {
    IMAGE* image = resolveimage(pimg, NullArgument::lowersmark);
    if (image == nullptr || image->hdc == nullptr) return;
    const size_t count = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
    pixelloops().fill(image->pixels, count, image->back_color);
}

uint32_t pixelat(int x, int y, PIMAGE pimg) {
    const IMAGE* image = resolveimage(pimg, NullArgument::keepsmark);
    if (image == nullptr) return 0;
    const long long px = static_cast<long long>(x) + image->view_left;
    const long long py = static_cast<long long>(y) + image->view_top;
    if (px < 0 || py < 0 || px >= image->width || py >= image->height) return 0;
    return image->pixels[py * image->width + px];
}

void drawarc(int x, int y, int start, int end, int rx, int ry, PIMAGE pimg) {
    IMAGE* image = resolveimage(pimg, NullArgument::lowersmark);
    if (image == nullptr) return;
    const double s = start / 180.0 * kPi;
    const double e = end / 180.0 * kPi;
    const double cx = x;
    const double cy = y;
    Arc(image->hdc, tocoordinate(cx - rx), tocoordinate(cy - ry), tocoordinate(cx + rx),
        tocoordinate(cy + ry), tocoordinate(cx + rx * std::cos(s)),
        tocoordinate(cy - ry * std::sin(s)), tocoordinate(cx + rx * std::cos(e)),
        tocoordinate(cy - ry * std::sin(e)));
}

void drawcircle(int x, int y, int r, PIMAGE pimg) {
    drawarc(x, y, 0, 360, r, r, pimg);
}
