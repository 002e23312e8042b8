// A paint program: draw with the left mouse button held, erase with the right one; keys 1-5 pick
// a colour, the wheel sizes the brush, C clears the canvas, S saves it as painting.png in the
// current folder and the title tells how that went. Escape ends the program.
#include <algorithm>
#include <cstdio>

#include "runtime/graphics.h"

const int kWidth = 400, kHeight = 300, kBar = 30;  // the tool bar above the canvas
const uint32_t kPaper = 0xFFFFFF;
const uint32_t kColours[] = {0x101010, 0xE03030, 0x30A040, 0x3060E0, 0xF0B020};

struct Brush {
    int colour = 0;  // index into kColours
    int size = 6;
    int x = 0, y = 0;  // where the last mouse event was, on the canvas
};

// One piece of a stroke on the canvas: a line of the brush's width, rounded at its end.
static void stroke(PIMAGE canvas, const Brush& brush, int x, int y, uint32_t colour) {
    setpencolor(colour, canvas);
    setpenstyle(0, 0, brush.size, canvas);
    drawline(brush.x, brush.y, x, y, canvas);
    setbrushstyle(1, colour, canvas);
    fillcircle(x, y, brush.size / 2, canvas);
}

// Takes every mouse event in arrival order, so a quick stroke keeps all its corners.
static void readmouse(PIMAGE canvas, Brush* brush) {
    for (MouseEvent event = readmouseevent(); event.kind != 0; event = readmouseevent()) {
        int x = event.x, y = event.y - kBar;
        if (event.kind == MOUSE_PRESS) brush->x = x, brush->y = y;
        if (event.kind == MOUSE_WHEEL)
            brush->size = std::clamp(brush->size + event.wheel / 120, 1, 40);
        if ((event.kind == MOUSE_PRESS || event.kind == MOUSE_MOVE) &&
            (event.buttons & (MOUSE_LEFT | MOUSE_RIGHT))) {
            bool erasing = event.buttons & MOUSE_RIGHT;
            stroke(canvas, *brush, x, y, erasing ? kPaper : kColours[brush->colour]);
        }
        brush->x = x, brush->y = y;
    }
}

static void save(PIMAGE canvas) {
    int result = saveimage("painting.png", canvas);
    char title[80];
    if (result == 0)
        std::snprintf(title, sizeof title, "Paint - saved painting.png");
    else
        std::snprintf(title, sizeof title, "Paint - could not save painting.png (%d)", result);
    settitle(title);
}

// Handles the keys that went down; false once Escape did.
static bool readkeys(PIMAGE canvas, Brush* brush) {
    for (int code = readkeycode(); code != 0; code = readkeycode()) {
        if (!(code & KEY_DOWN)) continue;
        int key = code & 0xFFFF;
        if (key == VK_ESCAPE) return false;
        if (key >= '1' && key <= '5') brush->colour = key - '1';
        if (key == 'C') clearimage(canvas);
        if (key == 'S') save(canvas);
    }
    return true;
}

// The bar: the colours with the chosen one framed, the brush at its size, the keys.
static void drawbar(const Brush& brush) {
    setpencolor(0x505860);
    setbrushstyle(1, 0x303840);
    solidrect(0, 0, kWidth, kBar);
    for (int i = 0; i < 5; ++i) {
        setpencolor(i == brush.colour ? 0xFFFFFF : 0x505860);
        setbrushstyle(1, kColours[i]);
        solidrect(6 + i * 26, 5, 28 + i * 26, 25);
    }
    setbrushstyle(1, kColours[brush.colour]);
    fillcircle(160, kBar / 2, std::min(brush.size / 2, 12));
    settextcolor(0xD0D8E0);
    settextanchor(TEXT_RIGHT, TEXT_MIDDLE);
    drawtext(kWidth - 8, kBar / 2, "1-5 colour  wheel size  C clear  S save");
}

int main() {
    // Set-up: the window and a white canvas below the bar.
    initgraph(kWidth, kHeight, 0);
    settitle("Paint");
    settextfont(12, "DejaVu Sans");
    settextbackground(false);
    PIMAGE canvas = newimage(kWidth, kHeight - kBar);
    setbackcolor(kPaper, canvas);
    clearimage(canvas);
    Brush brush;

    // Loop: take the input, then show the canvas and the bar.
    while (readkeys(canvas, &brush)) {
        readmouse(canvas, &brush);
        putimage(0, kBar, canvas, SRCCOPY);
        drawbar(brush);
        waitfps(60);
    }

    // End: the canvas goes back; the window closes with the program.
    freeimage(canvas);
    return 0;
}
