// Direct SRCCOPY of a block that lies inside the destination's clip box and inside both
// surfaces; the device contexts are asked for their real origins, clip and bitmaps.
#include "runtime/image/block_copy.h"

#include <cstring>

#include "host/pixels/fast_paths.h"

namespace {

struct DeviceBlock {
    long long left, top, right, bottom;
};

bool insidesurface(const DeviceBlock& block, const IMAGE& image) {
    return block.left >= 0 && block.top >= 0 && block.right <= image.width &&
           block.bottom <= image.height;
}

bool drawsintoown(const IMAGE& image) {
    return image.hdc != nullptr && image.pixels != nullptr &&
           GetCurrentObject(image.hdc, OBJ_BITMAP) == image.bitmap;
}

// The logical block (x, y, w, h) of image in device pixels, when its origin can be read.
bool todevice(const IMAGE& image, int x, int y, int w, int h, DeviceBlock& block) {
    POINT origin;
    if (!GetViewportOrgEx(image.hdc, &origin)) return false;
    block.left = static_cast<long long>(x) + origin.x;
    block.top = static_cast<long long>(y) + origin.y;
    block.right = block.left + w;
    block.bottom = block.top + h;
    return true;
}

bool insideclip(const IMAGE& dst, int x, int y, int w, int h) {
    RECT box;
    if (GetClipBox(dst.hdc, &box) != SIMPLEREGION) return false;
    return x >= box.left && y >= box.top && static_cast<long long>(x) + w <= box.right &&
           static_cast<long long>(y) + h <= box.bottom;
}

void copyrows(IMAGE& dst, const DeviceBlock& to, const IMAGE& src, const DeviceBlock& from) {
    const size_t row_bytes = static_cast<size_t>(to.right - to.left) * sizeof(uint32_t);
    uint32_t* out = dst.pixels + to.top * dst.width + to.left;
    const uint32_t* in = src.pixels + from.top * src.width + from.left;
    for (long long row = to.top; row < to.bottom; ++row) {
        std::memcpy(out, in, row_bytes);
        out += dst.width;
        in += src.width;
    }
}

}  // namespace

bool copyblockdirectly(IMAGE& dst, int x, int y, int w, int h, const IMAGE& src, int sx, int sy) {
    if (!host::pixels::fast_paths_enabled() || w <= 0 || h <= 0 || &dst == &src) return false;
    if (!drawsintoown(dst) || !drawsintoown(src)) return false;
    DeviceBlock to, from;
    if (!todevice(dst, x, y, w, h, to) || !todevice(src, sx, sy, w, h, from)) return false;
    if (!insidesurface(to, dst) || !insidesurface(from, src)) return false;
    if (!insideclip(dst, x, y, w, h)) return false;
    copyrows(dst, to, src, from);
    return true;
}
