// The client pixels of a window, as GDI draws into them through a window device context.
#pragma once

#include "host/gdi/window_surfaces.h"
#include "host/win32_types.h"

namespace host {

// Locks the window's client pixels for drawing; false when the window is gone or has no
// client area. Every successful lock is paired with an unlock.
bool lock_window_surface(HWND window, SurfaceView& out);
// Ends drawing; the changed pixels are presented by the window's owner thread.
void unlock_window_surface(HWND window);

// The two calls above as GDI's interface, which the window manager registers when it starts.
gdi::WindowSurfaces& surfaces_for_gdi();

}  // namespace host
