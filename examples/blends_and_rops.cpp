// Raster operations and blends side by side: one picture put onto the same striped background
// six ways. Top row: SRCCOPY, SRCAND, SRCPAINT; bottom row: SRCINVERT, a constant blend at half
// opacity, a blend with an opacity per pixel. Any key ends the program.
#include <cmath>

#include "runtime/graphics.h"

// Fills a block with the image's brush: a PATCOPY blit reads no source pixels.
static void fillblock(PIMAGE image, int x, int y, int w, int h, int pattern, uint32_t colour) {
    setbrushstyle(pattern, colour, image);
    image->putimage(image, x, y, w, h, 0, 0, PATCOPY);
}

// A ring of hues in pixel words on black, and beside it the opacity of each pixel (blue byte),
// strongest in the middle.
static void makepicture(PIMAGE picture, PIMAGE opacity) {
    const double pi = 3.141592653589793;
    int size = picture->width;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double dx = x - size / 2.0, dy = y - size / 2.0;
            double d = std::sqrt(dx * dx + dy * dy) / (size / 2.0);
            double a = std::atan2(dy, dx);
            uint32_t word = 0;
            if (d <= 1.0) {
                auto wave = [&](double shift) {
                    return uint32_t(127.5 + 127.5 * std::cos(a + shift));
                };
                word = wave(0) << 16 | wave(2 * pi / 3) << 8 | wave(4 * pi / 3);
            }
            picture->pixels[y * size + x] = word;
            opacity->pixels[y * size + x] = d <= 1.0 ? 0xFF000000u | uint32_t(255 * (1.0 - d)) : 0;
        }
    }
}

int main() {
    // Set-up: the background panels, then the picture put onto each of them.
    initgraph(400, 300, 0);
    PIMAGE picture = newimage(100, 100);
    PIMAGE opacity = newimage(100, 100);
    makepicture(picture, opacity);
    PIMAGE page = newimage(400, 300);
    page->putimage(page, 0, 0, 400, 300, 0, 0, BLACKNESS);
    for (int i = 0; i < 6; ++i) {
        int x = 16 + (i % 3) * 128, y = 20 + (i / 3) * 140;
        fillblock(page, x - 6, y - 6, 112, 112, 0, 0x808080);
        fillblock(page, x, y, 100, 100, 7, 0x3060A0);
    }
    const uint32_t rops[] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT};
    for (int i = 0; i < 4; ++i)
        picture->putimage(page, 16 + (i % 3) * 128, 20 + (i / 3) * 140, rops[i]);
    putimage_alphablend(page, picture, 16 + 128, 160, 128, 0, 0, 0, 0);
    picture->putimage_alphablend(page, 16 + 256, 160, opacity, 0, 0, 0, 0);
    putimage(0, 0, page, SRCCOPY);

    // Loop: nothing moves; wait for a key.
    waitkey();

    // End.
    freeimage(page);
    freeimage(opacity);
    freeimage(picture);
    return 0;
}
