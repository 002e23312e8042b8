// A program of a user's own, built against an installed libzor: opens the graph, draws, and
// prints what it reads back.
#include <zor/graphics.h>

#include <cstdio>

int main() {
    initgraph(320, 240, 0);
    setpencolor(0xFFFF0000);
    drawcircle(100, 100, 50);
    std::printf("graph %dx%d, circle edge %08X, centre %08X\n", imagewidth(), imageheight(),
                pixelat(100, 50), pixelat(100, 100));
    return 0;
}
