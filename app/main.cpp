// The demo: the fixed entry script of the runtime.
#include "runtime/graphics.h"

int main(int, char**, char**) {
    initgraph(640, 480, 0x100);
    drawcircle(200, 200, 100, nullptr);
    waitkey();
    hidegraph();
    waitkey();
    return 0;
}
