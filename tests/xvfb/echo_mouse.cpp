// A graph window for the real-server tests of the program's own input calls: it takes its
// title from the first argument, prints every mouse event it reads (kind button x y wheel) and
// "held" once keyisdown sees the left arrow, and ends with 0 when the close box is pressed.
#include <cstdio>

#include "runtime/graphics.h"

int main(int argc, char** argv) {
    initgraph(320, 240, INIT_CLOSEREQUEST);
    if (settitle(argc > 1 ? argv[1] : "ZOR mouse") != 0) return 2;
    std::printf("ready\n");
    std::fflush(stdout);
    bool held = false;
    while (!closerequested()) {
        for (MouseEvent e = readmouseevent(); e.kind != 0; e = readmouseevent()) {
            std::printf("%d %u %d %d %d\n", static_cast<int>(e.kind),
                        static_cast<unsigned>(e.button), static_cast<int>(e.x),
                        static_cast<int>(e.y), static_cast<int>(e.wheel));
        }
        if (!held && keyisdown(VK_LEFT)) {
            held = true;
            std::printf("held\n");
        }
        std::fflush(stdout);
        waitms(5);
    }
    std::printf("close requested\n");
    return 0;
}
