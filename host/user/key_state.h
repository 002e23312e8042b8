// The key-state table kept from input as it arrives; each thread's GetKeyState view is the
// copy carried by the last input message it retrieved.
#pragma once

#include "host/user/window_manager.h"

namespace host {

// The plain code for a left/right modifier code (VK_LSHIFT: VK_SHIFT), else the code itself.
int plain_key(int virtual_key);
// Records a key or button going down or up; returns whether it was down before.
bool record_key(WindowManager& wm, int virtual_key, bool down);
bool key_is_down(const WindowManager& wm, int virtual_key);
// MK_* flags of the buttons and modifiers held now, as mouse messages carry them.
WPARAM mouse_key_flags(const WindowManager& wm);

}  // namespace host
