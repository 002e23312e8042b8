// The alpha blends, computed on the pixel words: one opacity for the whole block, or one per
// pixel taken from an opacity image.
#include "runtime/image/blend_block.h"
#include "runtime/image/image_argument.h"
#include "runtime/image/image_validity.h"
#include "runtime/image/pixel_loops.h"

namespace {

// Blending an image into itself must see each pixel as the one-word-at-a-time loop does, so
// only the reference loop may run then.
const PixelLoops& loopsfor(const IMAGE* target, const IMAGE* source, const IMAGE* opacity) {
    return target == source || target == opacity ? referencepixelloops() : pixelloops();
}

uint32_t* wordat(const IMAGE& image, int x, int y) {
    return image.pixels + static_cast<size_t>(y) * static_cast<size_t>(image.width) + x;
}

}  // namespace

int IMAGE::putimage_alphablend(IMAGE* dst, int dx, int dy, unsigned char alpha, int sx, int sy,
                               int w, int h) {
    checkimage(this, L"IMAGE::putimage_alphablend");
    IMAGE* target = resolveimage(dst, NullArgument::lowersmark);
    if (target == nullptr) return 0;
    BlendBlock block = {dx, dy, sx, sy, w, h};
    if (!clipblendblock(block, *target, *this, nullptr)) return 0;
    const PixelLoops& loops = loopsfor(target, this, nullptr);
    for (int row = 0; row < block.h; ++row) {
        loops.blendconstant(wordat(*target, block.dx, block.dy + row),
                            wordat(*this, block.sx, block.sy + row), block.w, alpha);
    }
    return 0;
}

int IMAGE::putimage_alphablend(IMAGE* dst, int dx, int dy, IMAGE* alpha_image, int sx, int sy,
                               int w, int h) {
    checkimage(this, L"IMAGE::putimage_alphablend");
    IMAGE* target = resolveimage(dst, NullArgument::lowersmark);
    if (target == nullptr || !isrealimage(alpha_image)) return 0;
    checkimage(alpha_image, L"IMAGE::putimage_alphablend");
    BlendBlock block = {dx, dy, sx, sy, w, h};
    if (!clipblendblock(block, *target, *this, alpha_image)) return 0;
    const PixelLoops& loops = loopsfor(target, this, alpha_image);
    for (int row = 0; row < block.h; ++row) {
        loops.blendperpixel(wordat(*target, block.dx, block.dy + row),
                            wordat(*this, block.sx, block.sy + row),
                            wordat(*alpha_image, block.sx, block.sy + row), block.w);
    }
    return 0;
}

int putimage_alphablend(PIMAGE dst, PIMAGE src, int dx, int dy, unsigned char alpha, int sx, int sy,
                        int w, int h) {
    if (!isrealimage(src)) return 0;
    return src->putimage_alphablend(dst, dx, dy, alpha, sx, sy, w, h);
}
