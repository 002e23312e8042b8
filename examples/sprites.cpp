// Sprites: a glowing orb with its own soft alpha and a ship with a colour-key background, drawn
// over a checkered floor. The arrow keys, held down, move the ship; Escape ends the program.
#include <cmath>

#include "runtime/graphics.h"

constexpr uint32_t kKey = 0xFF00FF;  // the ship image's "transparent" colour

// Drains the key queue; true once Escape went down.
static bool escapepressed() {
    for (int code = readkeycode(); code != 0; code = readkeycode()) {
        if ((code & KEY_DOWN) && (code & 0xFFFF) == VK_ESCAPE) return true;
    }
    return false;
}

// A disc whose opacity fades to its edge, as a picture with alpha would load, premultiplied
// once so that putimage_srcalpha can draw it.
static PIMAGE makeorb(int radius) {
    PIMAGE orb = newimage(2 * radius, 2 * radius);
    for (int y = 0; y < 2 * radius; ++y) {
        for (int x = 0; x < 2 * radius; ++x) {
            double d = std::hypot(x + 0.5 - radius, y + 0.5 - radius) / radius;
            uint32_t alpha = d >= 1.0 ? 0 : uint32_t(255 * (1.0 - d * d));
            orb->pixels[y * orb->width + x] = alpha << 24 | 0x60C0FF;
        }
    }
    premultiplyalpha(orb);
    return orb;
}

// A small ship drawn on the key colour, which putimage_transparent leaves out.
static PIMAGE makeship() {
    PIMAGE ship = newimage(48, 32);
    setbackcolor(kKey, ship);
    clearimage(ship);
    setpencolor(0xFFFFFF, ship);
    setbrushstyle(1, 0xE04040, ship);
    const POINT hull[] = {{2, 30}, {24, 2}, {45, 30}};
    solidpolygon(hull, 3, false, ship);
    setbrushstyle(1, 0xFFD040, ship);
    solidcircle(24, 20, 5, ship);
    return ship;
}

int main() {
    // Set-up: the window, the two sprites, the floor's colours and the caption's font.
    initgraph(400, 300, 0);
    PIMAGE orb = makeorb(40);
    PIMAGE ship = makeship();
    settextfont(16, "DejaVu Sans", 0);
    settextbackground(false);
    const char* caption = "arrow keys move the ship";
    int shipx = 176, shipy = 220;

    // Loop: move the ship while an arrow is held, draw floor, orbs and ship, show the frame.
    for (int frame = 0; !escapepressed(); ++frame) {
        if (keyisdown(VK_LEFT)) shipx -= 3;
        if (keyisdown(VK_RIGHT)) shipx += 3;
        if (keyisdown(VK_UP)) shipy -= 3;
        if (keyisdown(VK_DOWN)) shipy += 3;
        for (int y = 0; y < 300; y += 25) {
            for (int x = 0; x < 400; x += 25) {
                setbrushstyle(1, (x + y) / 25 % 2 ? 0x283848 : 0x202C38);
                fillrect(x, y, x + 25, y + 25);
            }
        }
        putimage_srcalpha(nullptr, orb, 60, 40, 255, 0, 0, 0, 0);
        putimage_srcalpha(nullptr, orb, 220, 60, 128, 0, 0, 0, 0);  // half as strong
        putimage_transparent(nullptr, ship, shipx, shipy, kKey, 0, 0, 0, 0);
        settextcolor(0xE0E0E0);
        drawtext((400 - textwidth(caption)) / 2, 8, caption);
        waitfps(60);
    }

    // End: free the sprites and close.
    freeimage(orb);
    freeimage(ship);
    return 0;
}
