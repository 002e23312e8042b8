// The headless test API: input injected as a back end reports it, and what the headless back
// end shows read back. It sits above the window manager, whose windows it inspects. Points go
// through the process's display, which divides them by the display scale; keys, text and window
// events carry none and go straight to the window manager, so injecting them makes no display.
#include <algorithm>
#include <chrono>
#include <thread>

#include "host/display/headless/headless_display.h"
#include "host/display/headless/scan_codes.h"
#include "host/headless.h"
#include "host/unicode/conversions.h"
#include "host/user/window_inspection.h"

namespace headless {
namespace {

// Null when no headless display is current; otherwise whatever the display reports for that
// top-level window.
std::optional<host::HeadlessDisplay::Native> native_of(HWND top_level) {
    host::HeadlessDisplay* d = host::current_headless_display();
    return d != nullptr ? d->native(top_level) : std::nullopt;
}

// The part of `native`'s pixels under `area` (top-level client coordinates); outside is 0.
std::vector<uint32_t> crop(const host::HeadlessDisplay::Native& native, const RECT& area) {
    // Area width and height come straight from the rectangle. With area {-2, 0, 3, 1}, width is 5,
    // and the first two entries stay 0 because their source columns are negative.
    int width = area.right - area.left;
    int height = area.bottom - area.top;
    std::vector<uint32_t> out(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sx = area.left + x;
            int sy = area.top + y;
            if (sx >= 0 && sy >= 0 && sx < native.width && sy < native.height) {
                out[static_cast<size_t>(y) * width + x] =
                    native.pixels[static_cast<size_t>(sy) * native.width + sx];
            }
        }
    }
    return out;
}

// The headless display in use, made the process's display first if another one is.
host::HeadlessDisplay* use_current_or_default() {
    // Installs a headless display of the default screen size, so later calls find one.
    if (host::current_headless_display() == nullptr) use();
    return host::current_headless_display();
}

}  // namespace

// An existing headless display is resized in place rather than replaced. The cached display scale
// is dropped so that it is worked out again for the new screen.
void use(int screen_width, int screen_height) {
    host::ScreenSize screen{screen_width, screen_height};
    if (host::HeadlessDisplay* current = host::current_headless_display()) {
        current->set_screen_size(screen);
        host::forget_display_scale();
        return;
    }
    host::install_display(std::make_unique<host::HeadlessDisplay>(screen));
}

void set_screen_dpi(float dpi) {
    use_current_or_default()->set_screen_dpi(dpi);
    // Dropping the cached scale lets the new resolution take effect on the next query.
    host::forget_display_scale();
}

HWND find_window(const wchar_t* title) {
    // Windows are tried in the order top_level_windows gives them. Any window that can no longer
    // be inspected is skipped.
    for (HWND window : host::top_level_windows()) {
        host::WindowFacts facts;
        if (host::inspect_window(window, facts) && (title == nullptr || facts.title == title)) {
            return window;
        }
    }
    return nullptr;
}

HWND wait_for_window(const wchar_t* title, int timeout_ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    // The window is looked for once before the deadline is checked, so a zero or negative timeout
    // still gives one try. After that it is polled about every millisecond.
    for (;;) {
        if (HWND window = find_window(title)) return window;
        if (std::chrono::steady_clock::now() >= deadline) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

WindowState state(HWND window) {
    WindowState s;
    host::WindowFacts facts;
    // A window that cannot be inspected gives the defaults, with exists left false.
    if (!host::inspect_window(window, facts)) return s;
    s.exists = true;
    s.title = facts.title;
    s.class_name = facts.class_name;
    s.style = facts.style;
    s.ex_style = facts.ex_style;
    s.outer = facts.outer;
    s.client = facts.client;
    auto native = native_of(facts.top_level);
    // Without a native view, only the window manager's facts are filled in.
    if (!native) return s;
    // Child windows are part of their top-level window's picture on the back end.
    bool top_level = window == facts.top_level;
    // A child counts as visible only while its top-level window is visible on the back end and the
    // child itself is shown.
    s.visible = top_level ? native->visible : native->visible && facts.shown;
    s.topmost = top_level && native->topmost;
    // The top-level window's client rectangle is taken from the back end rather than from the
    // window manager.
    if (top_level) s.client = native->client;
    s.cursor_visible = native->cursor_visible;
    if (top_level) s.shown_title = native->title;
    // Capture is reported only when both the back end and the window manager agree on it.
    s.mouse_captured = native->captured && facts.has_capture;
    return s;
}

std::vector<uint32_t> client_pixels(HWND window, int* width, int* height) {
    host::WindowFacts facts;
    std::optional<host::HeadlessDisplay::Native> native;
    if (host::inspect_window(window, facts)) native = native_of(facts.top_level);
    // Output sizes are zeroed, so callers such as client_pixel see an empty picture.
    if (!native) {
        if (width) *width = 0;
        if (height) *height = 0;
        return {};
    }
    host::WindowFacts top;
    host::inspect_window(facts.top_level, top);
    int scale = host::display_scale();
    // The child's client offset from the top-level client, times the integer scale. For example,
    // with scale 2, a child client left of 110 and a top-level client left of 100 give an area
    // left of 20.
    RECT area{(facts.client.left - top.client.left) * scale,
              (facts.client.top - top.client.top) * scale,
              (facts.client.right - top.client.left) * scale,
              (facts.client.bottom - top.client.top) * scale};
    // A top-level window gets the whole native picture, whatever its logical client rectangle
    // says.
    if (window == facts.top_level) area = RECT{0, 0, native->width, native->height};
    if (width) *width = area.right - area.left;
    if (height) *height = area.bottom - area.top;
    return crop(*native, area);
}

uint32_t client_pixel(HWND window, int x, int y) {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels = client_pixels(window, &width, &height);
    // Coordinates outside the client read as 0, the same value crop gives outside the native
    // picture. The whole client is copied for each call.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[static_cast<size_t>(y) * width + x];
}

void key_down(int virtual_key, const wchar_t* text, bool repeat) {
    host::window_manager_input().key(virtual_key, host::scan_code_for(virtual_key), true, repeat);
    // Text goes in after the key-down, as UTF-16, and only when it is non-empty.
    if (text != nullptr && *text != L'\0')
        host::window_manager_input().text(host::unicode::utf16_from_wide(text));
}

void key_up(int virtual_key) {
    host::window_manager_input().key(virtual_key, host::scan_code_for(virtual_key), false, false);
}

void type_key(int virtual_key, const wchar_t* text) {
    // Never marked as a repeat.
    key_down(virtual_key, text);
    key_up(virtual_key);
}

void type_text(const wchar_t* text) {
    if (text != nullptr && *text != L'\0')
        host::window_manager_input().text(host::unicode::utf16_from_wide(text));
}

void mouse_move(int screen_x, int screen_y) {
    host::display_input().mouse_move(POINT{screen_x, screen_y});
}

void mouse_button(int button, bool down, int screen_x, int screen_y) {
    host::display_input().mouse_button(button, down, POINT{screen_x, screen_y});
}

void mouse_wheel(int delta, int screen_x, int screen_y) {
    host::display_input().mouse_wheel(delta, POINT{screen_x, screen_y});
}

void deactivate(HWND window) {
    host::window_manager_input().deactivated(window);
}

void press_close(HWND window) {
    host::window_manager_input().close_requested(window);
}

void expose(HWND window) {
    host::window_manager_input().exposed(window);
}

bool wait_idle(int timeout_ms) {
    // Whether and how the timeout is honoured is left to the window manager's wait.
    return host::wait_owner_threads_idle(timeout_ms);
}

}  // namespace headless
