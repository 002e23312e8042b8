// Where a new window goes when its creator leaves the choice to the window manager.
#pragma once

#include "host/user/window_manager.h"

namespace host {

// The outer rectangle of a new window from CreateWindowExW's arguments (CW_USEDEFAULT
// resolved: top-level windows cascade over the screen, child windows start at 0).
RECT initial_outer_rect(WindowManager& wm, bool child, int x, int y, int width, int height);

}  // namespace host
