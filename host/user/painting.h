// Invalid areas of windows, as the records keep them.
#pragma once

#include "host/user/window_manager.h"

namespace host {

// Adds `rect` (client coordinates; null: the whole client area) to the window's update area.
void invalidate(Window& window, const RECT* rect, bool erase);
// The first window of the queue's thread that needs WM_PAINT, or null.
Window* window_needing_paint(WindowManager& wm, const ThreadQueue& queue);

}  // namespace host
