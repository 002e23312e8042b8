// What display back ends call when the user does something: the window manager turns each
// call into input for the right window's thread, as the platform would deliver it. Any
// thread may call.
#pragma once

#include <string>

#include "host/win32_types.h"

namespace host::input {

// A key went down (repeat: held down by auto-repeat) or up. Virtual-key codes as the platform
// names keys; left/right modifier codes also count as the plain modifier.
void key(int virtual_key, int scan_code, bool down, bool repeat);
// Text typed, in UTF-16 code units: it joins the key-down just reported (TranslateMessage
// makes it WM_CHAR), or arrives as WM_CHAR of its own when no key-down waits for it.
void text(const std::u16string& units);
// The pointer, in screen coordinates.
void mouse_move(POINT screen);
// button: 0 left, 1 right, 2 middle.
void mouse_button(int button, bool down, POINT screen);
// delta: multiples of WHEEL_DELTA, positive away from the user.
void mouse_wheel(int delta, POINT screen);
// The close box of a top-level window's frame.
void close_requested(HWND window);
// A window's contents were lost: the whole client area needs repainting.
void exposed(HWND window);
// The user brought a top-level window to the front.
void activated(HWND window);
// The user turned to another program: an active top-level window loses activation and the
// keyboard (WM_ACTIVATE with WA_INACTIVE, WM_KILLFOCUS to the focus window).
void deactivated(HWND window);

}  // namespace host::input
