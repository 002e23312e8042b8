// The display interface: what the window manager asks of a back end (native windows, pixels,
// waiting for events), and the table of back ends picked by ZOR_DISPLAY.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "host/display/input_sink.h"
#include "host/win32_types.h"

namespace host {

struct ScreenSize {
    int width;
    int height;
};

// A native window as the window manager creates it; the HWND names it in every later call.
struct NativeWindowSpec {
    std::wstring title;
    RECT client;  // screen coordinates of the client area
    bool borderless;
    bool topmost;
};

// A back end. Window calls and wait_events come only from the thread that owns the window;
// wake, screen_size and message_box may come from any thread. Back ends report native events,
// in native screen coordinates, to input().
class Display {
  public:
    virtual ~Display() = default;

    // Where this display's native events go from now on; until then, straight to the window
    // manager.
    void connect_input(InputSink& sink) { input_ = &sink; }

    virtual ScreenSize screen_size() = 0;
    // Dots per inch of the screen, or 0 where the platform does not say.
    virtual float screen_dpi() { return 0.0f; }

    virtual bool create_window(HWND window, const NativeWindowSpec& wanted) = 0;
    virtual void destroy_window(HWND window) = 0;
    virtual void show_window(HWND window, bool visible) = 0;
    virtual void place_window(HWND window, const RECT& client) = 0;
    virtual void set_topmost(HWND window, bool topmost) = 0;
    // Pixels are 0xAARRGGBB words, top-down, `width` words per row; copied before returning.
    virtual void present(HWND window, const uint32_t* pixels, int width, int height) = 0;
    virtual void set_cursor_visible(HWND window, bool visible) = 0;
    virtual void set_mouse_capture(HWND window, bool captured) = 0;
    // Where an input method shows its composition, in client coordinates.
    virtual void set_text_input_spot(HWND window, POINT client_point) = 0;
    virtual void set_title(HWND window, const std::wstring& title) = 0;

    // Delivers pending native events, then waits for more until one arrives, wake() is called
    // or timeout_ms passes (negative: no time-out). A wake() that came since this thread's
    // last wait makes the next wait return at once. May return early.
    virtual void wait_events(int timeout_ms) = 0;
    virtual void wake() = 0;

    // A modal message box; returns the button chosen (IDOK, ...).
    virtual int message_box(HWND owner, const std::wstring& caption, const std::wstring& text,
                            UINT type) = 0;

  protected:
    InputSink& input() const { return input_ != nullptr ? *input_ : window_manager_input(); }

  private:
    InputSink* input_ = nullptr;
};

struct DisplayEntry {
    const char* name;
    std::unique_ptr<Display> (*create)();
};

// The back ends built into this program.
std::span<const DisplayEntry> display_entries();
// The back end used when ZOR_DISPLAY is unset, chosen when the program is built
// (ZOR_DISPLAY_DEFAULT); the build refuses a default whose library it lacks.
const char* default_display_name();

// Creates the back end named `requested` (null: the default). An unknown name is reported on
// stderr, naming ZOR_DISPLAY, and ends the process with exit code 1.
std::unique_ptr<Display> create_display(const char* requested);

// The process's display: chosen by ZOR_DISPLAY on first use unless one was installed, and
// scaled by the display scale (host/display/scaled_display.h).
Display& display();
// The back end under it, at native size.
Display& display_back_end();
// Native pixels per program pixel, each way (host/display/display_scale.h).
int display_scale();
// What the process's display hears from its back end: native screen points, divided by the
// display scale on their way to the window manager.
InputSink& display_input();
// Chooses the scale again on next use, for a back end whose screen changed before any window.
void forget_display_scale();
// Makes `replacement` the process's display; earlier displays stay alive (their windows may
// still be named by the window manager) but receive no more calls.
void install_display(std::unique_ptr<Display> replacement);

}  // namespace host
