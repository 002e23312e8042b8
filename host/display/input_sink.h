// What display back ends report when the user does something. The window manager implements it
// and registers itself when it starts; the scaled display stands between the two. Any thread
// may call.
#pragma once

#include <string>

#include "host/win32_types.h"

namespace host {

class InputSink {
  public:
    // A key went down (repeat: held down by auto-repeat) or up. Virtual-key codes as the
    // platform names keys; left/right modifier codes also count as the plain modifier.
    virtual void key(int virtual_key, int scan_code, bool down, bool repeat) = 0;
    // Text typed, in UTF-16 code units: it joins the key-down just reported (TranslateMessage
    // makes it WM_CHAR), or arrives as WM_CHAR of its own when no key-down waits for it.
    virtual void text(const std::u16string& units) = 0;
    // The pointer, in screen coordinates.
    virtual void mouse_move(POINT screen) = 0;
    // button: 0 left, 1 right, 2 middle.
    virtual void mouse_button(int button, bool down, POINT screen) = 0;
    // delta: multiples of WHEEL_DELTA, positive away from the user.
    virtual void mouse_wheel(int delta, POINT screen) = 0;
    // The close box of a top-level window's frame.
    virtual void close_requested(HWND window) = 0;
    // A window's contents were lost: the whole client area needs repainting.
    virtual void exposed(HWND window) = 0;
    // The user brought a top-level window to the front.
    virtual void activated(HWND window) = 0;
    // The user turned to another program: an active top-level window loses activation and the
    // keyboard (WM_ACTIVATE with WA_INACTIVE, WM_KILLFOCUS to the focus window).
    virtual void deactivated(HWND window) = 0;

  protected:
    ~InputSink() = default;
};

void register_window_manager_input(InputSink& sink);
// The window manager's sink; before it has started, one that drops everything (no window can
// exist yet for input to go to).
InputSink& window_manager_input();

}  // namespace host
