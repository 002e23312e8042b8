// The headless back end: native windows are records in memory on a virtual screen, and what
// they show can be read back by the test API (host/headless.h).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/display/display.h"
#include "host/display/wake_signal.h"

namespace host {

class HeadlessDisplay : public Display {
  public:
    // What the back end was told about one window.
    struct Native {
        std::wstring title;
        RECT client = {};
        bool borderless = false;
        bool topmost = false;
        bool visible = false;
        bool cursor_visible = true;
        bool captured = false;
        POINT text_spot = {};
        std::vector<uint32_t> pixels;
        int width = 0;
        int height = 0;
    };

    explicit HeadlessDisplay(ScreenSize screen) : screen_(screen) {}

    void set_screen_size(ScreenSize screen);
    void set_screen_dpi(float dpi);
    std::optional<Native> native(HWND window) const;

    ScreenSize screen_size() override;
    float screen_dpi() override;
    bool create_window(HWND window, const NativeWindowSpec& wanted) override;
    void destroy_window(HWND window) override;
    void show_window(HWND window, bool visible) override;
    void place_window(HWND window, const RECT& client) override;
    void set_topmost(HWND window, bool topmost) override;
    void present(HWND window, const uint32_t* pixels, int width, int height) override;
    void set_cursor_visible(HWND window, bool visible) override;
    void set_mouse_capture(HWND window, bool captured) override;
    void set_text_input_spot(HWND window, POINT client_point) override;
    void set_title(HWND window, const std::wstring& title) override;
    void wait_events(int timeout_ms) override;
    void wake() override;
    int message_box(HWND owner, const std::wstring& caption, const std::wstring& text,
                    UINT type) override;

  private:
    template <class Change>
    void change(HWND window, Change change);

    mutable std::mutex mutex_;
    WakeSignal wakes_;
    ScreenSize screen_;
    float dpi_ = 0.0f;
    std::unordered_map<HWND, Native> windows_;
};

std::unique_ptr<Display> create_headless_display();
// The process's display if it is the headless one, else null.
HeadlessDisplay* current_headless_display();

}  // namespace host
