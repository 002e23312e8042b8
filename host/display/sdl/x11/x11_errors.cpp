#include "host/display/sdl/x11/x11_errors.h"

#include <X11/Xlib.h>
#include <SDL.h>

#include <cstring>

namespace host {
namespace {

XErrorHandler previous_handler = nullptr;

// SDL looks up a window's frame and then asks for coordinates relative to it; the window
// manager may destroy the frame in between. Such a request has simply done nothing.
int on_x11_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

}  // namespace

void tolerate_vanished_x11_windows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    if (previous_handler != nullptr) return;
    previous_handler = XSetErrorHandler(on_x11_error);
}

}  // namespace host
