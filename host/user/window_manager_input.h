// The window manager's side of the input sink: each report becomes input for the right
// window's thread, as the platform would deliver it.
#pragma once

#include "host/display/input_sink.h"

namespace host::input {

class WindowManagerSink final : public InputSink {
  public:
    void key(int virtual_key, int scan_code, bool down, bool repeat) override;
    void text(const std::u16string& units) override;
    void mouse_move(POINT screen) override;
    void mouse_button(int button, bool down, POINT screen) override;
    void mouse_wheel(int delta, POINT screen) override;
    void close_requested(HWND window) override;
    void exposed(HWND window) override;
    void activated(HWND window) override;
    void deactivated(HWND window) override;
};

}  // namespace host::input
