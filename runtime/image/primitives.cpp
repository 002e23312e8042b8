// The drawing primitives: clearing to the background, reading one pixel, arcs and circles.
#include "runtime/image/arc_corners.h"
#include "runtime/image/image_argument.h"
#include "runtime/image/pixel_loops.h"

// The count is taken in size_t so a large image cannot overflow int (50000 × 50000 is 2.5e9).
// Every word becomes back_color through the chosen pixel loop.
void clearimage(PIMAGE pimg) {
    IMAGE* image = resolveimage(pimg, NullArgument::lowersmark);
    if (image == nullptr || image->hdc == nullptr) return;
    const size_t count = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
    pixelloops().fill(image->pixels, count, image->back_color);
}

// Reading keeps the update mark. The point is shifted by the view origin in 64 bits, so view_left
// 10 and x -5 read column 5. Outside the image it returns 0.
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
    const ArcCorners c = arccorners(x, y, start, end, rx, ry);
    Arc(image->hdc, c.left, c.top, c.right, c.bottom, c.x_start, c.y_start, c.x_end, c.y_end);
}

// A full 0 to 360 arc with both radii equal to r.
void drawcircle(int x, int y, int r, PIMAGE pimg) {
    drawarc(x, y, 0, 360, r, r, pimg);
}
