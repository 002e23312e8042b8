// The client pixels of windows, as GDI draws into them through window device contexts. The
// window manager owns them; it registers this interface when it starts, so GDI names nothing
// of it.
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

namespace gdi {

class WindowSurfaces {
  public:
    // Locks the window's client pixels for drawing; false when the window is gone or has no
    // client area. Every successful lock is paired with an unlock.
    virtual bool lock(HWND window, SurfaceView& out) = 0;
    // Ends drawing; the changed pixels are presented by the window's owner thread.
    virtual void unlock(HWND window) = 0;

  protected:
    ~WindowSurfaces() = default;
};

void register_window_surfaces(WindowSurfaces& surfaces);
// The registered surfaces, or null while no window manager has started (no window can exist).
WindowSurfaces* window_surfaces();

}  // namespace gdi
}  // namespace host
