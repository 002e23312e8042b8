// Premultiplying an image's colour bytes by its alpha bytes, the form AlphaBlend takes (a decoded
// PNG holds straight alpha).
#include "runtime/image/image_argument.h"

namespace {

// c * a / 255 rounded to the nearest, exactly, for bytes c and a.
uint32_t scaledbyte(uint32_t c, uint32_t a) {
    const uint32_t x = c * a + 128;
    return (x + (x >> 8)) >> 8;
}

uint32_t premultiplied(uint32_t word) {
    const uint32_t a = word >> 24;
    if (a == 255) return word;
    return (a << 24) | (scaledbyte((word >> 16) & 0xFFu, a) << 16) |
           (scaledbyte((word >> 8) & 0xFFu, a) << 8) | scaledbyte(word & 0xFFu, a);
}

}  // namespace

int premultiplyalpha(PIMAGE pimg) {
    IMAGE* image = resolveimage(pimg, NullArgument::lowersmark);
    if (image == nullptr || image->pixels == nullptr) return SPRITE_NO_IMAGE;
    const size_t count = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
    for (size_t i = 0; i < count; ++i) image->pixels[i] = premultiplied(image->pixels[i]);
    return 0;
}
