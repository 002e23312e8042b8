// Double buffering: each frame is drawn on the page that is not shown, then shown whole, so the
// window never shows a frame half drawn. Planets circle a sun; Escape ends the program.
#include <cmath>

#include "runtime/graphics.h"

// A shaded disc in pixel words, black around it: blitted with SRCPAINT it lights up the page.
static PIMAGE makeplanet(int radius, uint32_t colour) {
    PIMAGE planet = newimage(2 * radius + 1, 2 * radius + 1);
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            double d = std::sqrt(double(x * x + y * y)) / radius;
            if (d > 1.0) continue;
            double light = 1.0 - 0.6 * d;
            uint32_t r = uint32_t(((colour >> 16) & 0xFF) * light);
            uint32_t g = uint32_t(((colour >> 8) & 0xFF) * light);
            uint32_t b = uint32_t((colour & 0xFF) * light);
            planet->pixels[(y + radius) * planet->width + (x + radius)] = r << 16 | g << 8 | b;
        }
    }
    return planet;
}

// Drains the key queue; true once Escape went down.
static bool escapepressed() {
    for (int code = readkeycode(); code != 0; code = readkeycode()) {
        if ((code & 0x10000) && (code & 0xFFFF) == VK_ESCAPE) return true;
    }
    return false;
}

int main() {
    // Set-up: the window, two pages, and the planets made once.
    initgraph(400, 300, 0);
    setdrawpage(1);
    setshowpage(0);
    const int orbits[] = {40, 75, 110, 140};
    const uint32_t colours[] = {0xFF8040, 0x40C0FF, 0x60FF60, 0xC080FF};
    PIMAGE sun = makeplanet(22, 0xFFE060);
    PIMAGE planets[4];
    for (int i = 0; i < 4; ++i) planets[i] = makeplanet(6 + 2 * i, colours[i]);

    // Loop: draw on the hidden page, then show it; the frame number drives the motion.
    for (int frame = 0; !escapepressed(); ++frame) {
        int hidden = 1 - frame % 2;
        setdrawpage(hidden);
        setdrawtarget(nullptr);  // null arguments follow the page drawn on
        clearimage(nullptr);
        setpencolor(0x303848, nullptr);
        for (int r : orbits) drawcircle(200, 150, r, nullptr);
        putimage(200 - 22, 150 - 22, sun, SRCPAINT);
        for (int i = 0; i < 4; ++i) {
            double angle = (frame + 20 * i) * (0.05 - 0.01 * i);
            int x = 200 + int(orbits[i] * std::cos(angle)) - planets[i]->width / 2;
            int y = 150 - int(orbits[i] * std::sin(angle)) - planets[i]->height / 2;
            putimage(x, y, planets[i], SRCPAINT);
        }
        setshowpage(hidden);
        waitfps(60);
    }

    // End: the images go back; the window closes with the program.
    freeimage(sun);
    for (PIMAGE planet : planets) freeimage(planet);
    return 0;
}
