// Device contexts whose pixels are a window's client area (what GetDC hands out).
#pragma once

#include "host/win32_types.h"

namespace host {

// A new device context drawing into the client area of window (see window_surfaces.h).
HDC create_window_dc(HWND window);
// Deletes a device context made by create_window_dc; false for any other handle.
bool delete_window_dc(HDC dc);

}  // namespace host
