// Keyboard focus and window activation, as the records keep them.
#pragma once

#include "host/user/window_manager.h"

namespace host {

// Makes a top-level window the active one; the focus moves into it unless already there.
void activate(WindowManager& wm, Window& top_level);
// Where keyboard input goes: the focus window, else the active window; null when neither
// is alive.
Window* keyboard_target(WindowManager& wm);

}  // namespace host
