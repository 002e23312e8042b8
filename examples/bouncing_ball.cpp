// A ball bounces off the walls of the window and counts its bounces; Escape ends the program.
// It moves a fixed step per frame rather than by the clock, so frame N looks the same anywhere.
#include <cstdio>

#include "runtime/graphics.h"

// Drains the key queue; true once Escape went down.
static bool escapepressed() {
    for (int code = readkeycode(); code != 0; code = readkeycode()) {
        if ((code & KEY_DOWN) && (code & 0xFFFF) == VK_ESCAPE) return true;
    }
    return false;
}

// Moves one coordinate by its speed and turns it back at either wall; true when it bounced.
static bool advance(int* position, int* speed, int low, int high) {
    *position += *speed;
    if (*position < low || *position > high) {
        *position = *position < low ? 2 * low - *position : 2 * high - *position;
        *speed = -*speed;
        return true;
    }
    return false;
}

int main() {
    // Set-up: the window, the ball's place and speed, the font of the score.
    const int width = 400, height = 300, radius = 18;
    initgraph(width, height, 0);
    setbackcolor(0x102030);
    setpencolor(0xFFFFFF);
    setbrushstyle(1, 0xFF6030);
    settextfont(20, "DejaVu Sans", TEXT_BOLD);
    settextcolor(0xF0E080);
    int x = 120, y = 90, dx = 7, dy = 5, bounces = 0;

    // Loop: move, draw the ball and the score, show the frame at 60 frames a second.
    while (!escapepressed()) {
        if (advance(&x, &dx, radius, width - 1 - radius)) ++bounces;
        if (advance(&y, &dy, radius, height - 1 - radius)) ++bounces;
        clearimage();
        solidcircle(x, y, radius);
        char score[32];
        std::snprintf(score, sizeof score, "Bounces: %d", bounces);
        drawtext(10, 8, score);
        waitfps(60);
    }

    // End: returning closes the window.
    return 0;
}
