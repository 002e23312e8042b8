// The SDL back end's Display. The thread that creates windows (the window manager's UI thread)
// drives SDL: only it touches the windows and pumps SDL's events. Other threads may wake it,
// read the screen size and show message boxes.
#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "host/display/display.h"
#include "host/display/sdl/sdl_window.h"
#include "host/display/wake_signal.h"

namespace host {

class SdlDisplay : public Display {
  public:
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
    // SDL starts on first use, so a program that picks another back end never opens a display.
    void open();
    SdlWindow* find(HWND window);
    // The window manager's handle for an SDL window id, or null.
    HWND handle_of(Uint32 sdl_id) const;

    // sdl_wait.cpp
    bool is_pump_thread() const;
    void pump_events(int timeout_ms);
    void push_wake_event();

    // sdl_events.cpp: one SDL event as calls of the window manager's input sink.
    void translate(const SDL_Event& event);
    void translate_window_event(const SDL_WindowEvent& event);
    // A point relative to an SDL window in native screen coordinates; none for a window not
    // ours.
    std::optional<POINT> screen_point(Uint32 sdl_id, int x, int y) const;

    std::once_flag opened_;
    std::atomic<bool> is_open_{false};
    ScreenSize screen_{};
    Uint32 wake_event_type_ = 0;
    std::atomic<bool> wake_event_queued_{false};
    std::atomic<std::thread::id> pump_thread_{};

    // Wakes for threads other than the pump thread, which wait on the signal instead.
    WakeSignal wakes_;

    // Pump thread only.
    std::unordered_map<HWND, std::unique_ptr<SdlWindow>> windows_;
};

}  // namespace host
