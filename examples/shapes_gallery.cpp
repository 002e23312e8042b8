// A gallery of shapes and text in a grid of cells: lines, boxes, ellipses, pies, a star filled by
// both polygon rules, hatch and dash patterns, a flood fill, and labels in several anchors and
// styles. Drawn once; Escape ends the program.
#include "runtime/graphics.h"

const int kCell = 160, kHeading = 40;

// The top-left corner of cell (column, row) below the heading, and its caption under it.
static POINT cell(int column, int row, const char* caption) {
    POINT corner = {column * kCell, kHeading + row * 150};
    settextanchor(TEXT_CENTER, TEXT_BOTTOM);
    settextcolor(0xE0E0E0);  // the pen colour of the cell before would colour it otherwise
    drawtext(corner.x + kCell / 2, corner.y + 146, caption);
    return corner;
}

static void lines(POINT at) {
    const uint32_t colours[] = {0xFF5050, 0xFFB040, 0xF0F050, 0x50E050, 0x50C0FF, 0xB070FF};
    for (int i = 0; i < 6; ++i) {
        setpencolor(colours[i]);
        drawline(at.x + 15, at.y + 110, at.x + 15 + i * 26, at.y + 15);
    }
    setpenstyle(0, 0, 5);
    setpencolor(0xFFFFFF);
    drawline(at.x + 20, at.y + 120, at.x + 145, at.y + 95);
    setpenstyle(0, 0, 1);
}

static void boxes(POINT at) {
    setpencolor(0xFFFFFF);
    setbrushstyle(1, 0x3070D0);
    drawrect(at.x + 10, at.y + 15, at.x + 60, at.y + 65);
    fillrect(at.x + 55, at.y + 40, at.x + 105, at.y + 90);
    solidrect(at.x + 100, at.y + 65, at.x + 150, at.y + 115);
}

static void ellipses(POINT at) {
    setpencolor(0xF0F050);
    setbrushstyle(1, 0x30A060);
    drawellipse(at.x + 10, at.y + 15, at.x + 150, at.y + 60);
    solidellipse(at.x + 20, at.y + 65, at.x + 90, at.y + 120);
    fillcircle(at.x + 120, at.y + 92, 26);
}

static void pies(POINT at) {
    const int shares[] = {0, 120, 200, 290, 360};
    const uint32_t colours[] = {0xE04848, 0x48A0E0, 0xE0C040, 0x60C060};
    setpencolor(0x101010);
    for (int i = 0; i < 4; ++i) {
        setbrushstyle(1, colours[i]);
        solidpie(at.x + 80, at.y + 65, shares[i], shares[i + 1], 60, 50);
    }
}

// A five-pointed star drawn in one stroke: its middle is crossed twice by the edges.
static void star(POINT at, bool winding) {
    const POINT offsets[] = {{0, -42}, {25, 34}, {-40, -13}, {40, -13}, {-25, 34}};
    POINT points[5];
    for (int i = 0; i < 5; ++i) points[i] = {at.x + offsets[i].x, at.y + offsets[i].y};
    setpencolor(0xFFFFFF);
    setbrushstyle(1, winding ? 0xE0A030 : 0xC050C0);
    solidpolygon(points, 5, winding);
}

static void stars(POINT at) {
    star({at.x + 45, at.y + 62}, false);
    star({at.x + 117, at.y + 62}, true);
}

static void hatches(POINT at) {
    const int patterns[] = {2, 3, 5, 7, 8, 1};
    setpencolor(0xA0A0A0);
    for (int i = 0; i < 6; ++i) {
        int x = at.x + 10 + (i % 3) * 48, y = at.y + 15 + (i / 3) * 55;
        setbrushstyle(patterns[i], 0x50C0FF);
        solidrect(x, y, x + 44, y + 50);
    }
}

static void dashes(POINT at) {
    setpencolor(0xFFB040);
    for (int style = 1; style <= 4; ++style) {
        setpenstyle(style, 0, 1);
        drawline(at.x + 10, at.y + 5 + style * 20, at.x + 150, at.y + 5 + style * 20);
    }
    setpenstyle(7, 0xF0F0, 1);  // 4 on, 4 off
    drawline(at.x + 10, at.y + 105, at.x + 150, at.y + 105);
    setpenstyle(0, 0, 1);
}

// A ring cut by a line: the flood fill stops at the white border and fills one half only.
static void flood(POINT at) {
    setpencolor(0xFFFFFF);
    drawcircle(at.x + 80, at.y + 65, 50);
    drawline(at.x + 30, at.y + 65, at.x + 130, at.y + 65);
    setbrushstyle(1, 0xE05050);
    floodfill(at.x + 80, at.y + 40, 0xFFFFFF);
}

int main() {
    // Set-up: the window and its heading; then every cell once.
    initgraph(640, 340, 0);
    setbackcolor(0x202830);
    settextfont(24, "DejaVu Sans", TEXT_BOLD);
    settextcolor(0xFFFFFF);
    settextanchor(TEXT_CENTER, TEXT_MIDDLE);
    drawtext(320, 20, "Shapes and text");
    settextfont(13, "DejaVu Sans", TEXT_ITALIC);
    settextcolor(0x90A0B0);
    settextanchor(TEXT_RIGHT, TEXT_MIDDLE);
    drawtext(632, 20, "anchored right");
    settextanchor(TEXT_LEFT, TEXT_MIDDLE);
    drawtext(8, 20, "anchored left");
    settextfont(14, "DejaVu Sans", TEXT_UNDERLINE);

    lines(cell(0, 0, "drawline"));
    boxes(cell(1, 0, "draw / fill / solidrect"));
    ellipses(cell(2, 0, "ellipses, fillcircle"));
    pies(cell(3, 0, "solidpie"));
    stars(cell(0, 1, "alternate | winding"));
    hatches(cell(1, 1, "brush patterns"));
    dashes(cell(2, 1, "pen styles"));
    flood(cell(3, 1, "floodfill"));

    // Loop: nothing moves; each frame keeps the window shown until Escape.
    for (;;) {
        int code = readkeycode();
        if ((code & KEY_DOWN) && (code & 0xFFFF) == VK_ESCAPE) break;
        waitfps(30);
    }

    // End: returning closes the window.
    return 0;
}
