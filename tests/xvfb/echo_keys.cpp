// The graph window for the real-server tests: prints what the key readers return for keys typed
// through the X server, one per line, until the window is closed. With the argument "events" it
// prints readkeyevent() records (kind, key, modifiers) instead of waitkey() results; with
// "sides", each record is followed by keyisdown() of left Shift, right Shift, left Ctrl and
// right Ctrl as the record is read.
#include <cstdio>
#include <cstring>

#include "runtime/graphics.h"

namespace {

bool echo_waitkey() {
    int key = waitkey();
    if (key <= 0) return false;
    std::printf("%d\n", key);
    return true;
}

bool echo_event(bool sides) {
    KeyEvent event = readkeyevent();
    if (event.kind == 0) return false;
    std::printf("%d %u 0x%x", static_cast<int>(event.kind), static_cast<unsigned>(event.key),
                static_cast<unsigned>(event.modifiers));
    if (sides) {
        std::printf(" %d %d %d %d", keyisdown(VK_LSHIFT), keyisdown(VK_RSHIFT),
                    keyisdown(VK_LCONTROL), keyisdown(VK_RCONTROL));
    }
    std::printf("\n");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool sides = argc > 1 && std::strcmp(argv[1], "sides") == 0;
    bool events = sides || (argc > 1 && std::strcmp(argv[1], "events") == 0);
    initgraph(640, 480, 0);
    std::printf("ready\n");
    std::fflush(stdout);
    while (events ? echo_event(sides) : echo_waitkey()) std::fflush(stdout);
    return 0;
}
