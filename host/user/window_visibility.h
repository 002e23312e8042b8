// Showing and hiding a window record.
#pragma once

#include "host/user/window_manager.h"

namespace host {

// Applies a ShowWindow command to the record; returns whether the window was visible before.
bool show_locked(WindowManager& wm, Window& window, int command);

}  // namespace host
