// Calling a window's procedure on the calling thread.
#pragma once

#include "host/win32_types.h"

namespace host {

// Calls the window's procedure without holding the window manager's lock; 0 for a window
// that is gone.
LRESULT call_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace host
