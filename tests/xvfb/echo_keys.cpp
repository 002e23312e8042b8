// The graph window for the real-server tests: prints what the key readers return for keys typed
// through the X server, one per line, until the window is closed. With the argument "events" it
// prints readkeyevent() records (kind, key, modifiers) instead of waitkey() results.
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

bool echo_event() {
    KeyEvent event = readkeyevent();
    if (event.kind == 0) return false;
    std::printf("%d %u 0x%x\n", static_cast<int>(event.kind), static_cast<unsigned>(event.key),
                static_cast<unsigned>(event.modifiers));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool events = argc > 1 && std::strcmp(argv[1], "events") == 0;
    initgraph(640, 480, 0);
    std::printf("ready\n");
    std::fflush(stdout);
    while (events ? echo_event() : echo_waitkey()) std::fflush(stdout);
    return 0;
}
