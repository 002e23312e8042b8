// Asynchronous X errors in a program of the host layer, for the real-server tests. Once the host
// has opened its display, a request names a window that has just been destroyed: the program
// goes on and prints "survived". With the argument "atom", a request then names an atom that
// does not exist: an error of that kind ends the program as Xlib's default handling does.
#include <cstdio>
#include <cstring>

#include "host/win32.h"

#include <X11/Xlib.h>

namespace {

// An atom number far beyond any the server has handed out.
constexpr Atom kNoSuchAtom = 0x7FFFFFF;

void name_a_destroyed_window(::Display* x) {
    const Window root = DefaultRootWindow(x);
    const Window gone = XCreateSimpleWindow(x, root, 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(x, gone);
    int at_x = 0, at_y = 0;
    Window child = 0;
    XTranslateCoordinates(x, gone, root, 0, 0, &at_x, &at_y, &child);
    XSync(x, False);
}

}  // namespace

int main(int argc, char** argv) {
    GetSystemMetrics(SM_CXSCREEN);  // the host opens its display
    ::Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) return 2;
    name_a_destroyed_window(x);
    std::puts("survived");
    std::fflush(stdout);
    if (argc > 1 && std::strcmp(argv[1], "atom") == 0) {
        XFree(XGetAtomName(x, kNoSuchAtom));
        XSync(x, False);
    }
    XCloseDisplay(x);
    return 0;
}
