// The client pixels of a window, as GDI draws into them through a window device context.
#pragma once

#include <cstdint>

#include "host/win32_types.h"

namespace host {

// Client pixels: top-down rows, `width` words per row, each word 0xAARRGGBB.
struct SurfaceView {
    uint32_t* pixels;
    int width;
    int height;
};

// Locks the window's client pixels for drawing; false when the window is gone or has no
// client area. Every successful lock is paired with an unlock.
bool lock_window_surface(HWND window, SurfaceView& out);
// Ends drawing; the changed pixels are presented by the window's owner thread.
void unlock_window_surface(HWND window);

}  // namespace host
