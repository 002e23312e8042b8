// The SDL2 back end, the default display.
// Has: decorated windows, borderless ones (WS_POPUP) and always-on-top ones (WS_EX_TOPMOST),
// placed and sized by the window manager's records, titled in UTF-8 at creation and after
// each SetWindowText; show, hide, move,
// resize; client pixels copied to the window surface unscaled and at once; keys as virtual
// keys with scan codes and the repeat flag (sdl_keys.cpp), typed text as UTF-16; pointer moves,
// the three buttons and the wheel (steps of 120) in screen coordinates; mouse capture; the
// close box; exposure; activation; cursor hiding; the input-method spot; the screen size;
// message boxes on the desktop and on stderr; a thread-safe wake.
// Leaves out: the side buttons and horizontal wheel, icons,
// cursor shapes other than the arrow, moves and resizes made on the desktop (the records keep
// their own placement, and input follows the records), and a position left to the desktop:
// every window is placed where the records say.
#include "host/display/sdl/sdl_display.h"

#include "host/display/sdl/sdl_back_end.h"
#include "host/display/sdl/sdl_video.h"

namespace host {

void SdlDisplay::open() {
    std::call_once(opened_, [this] {
        screen_ = open_sdl_video();
        wake_event_type_ = SDL_RegisterEvents(1);
        is_open_.store(true, std::memory_order_release);
    });
}

SdlWindow* SdlDisplay::find(HWND window) {
    auto it = windows_.find(window);
    return it != windows_.end() ? it->second.get() : nullptr;
}

HWND SdlDisplay::handle_of(Uint32 sdl_id) const {
    for (const auto& [handle, window] : windows_) {
        if (window->id() == sdl_id) return handle;
    }
    return nullptr;
}

ScreenSize SdlDisplay::screen_size() {
    open();
    return screen_;
}

float SdlDisplay::screen_dpi() {
    open();
    float horizontal = 0.0f;
    return SDL_GetDisplayDPI(0, nullptr, &horizontal, nullptr) == 0 ? horizontal : 0.0f;
}

bool SdlDisplay::create_window(HWND window, const NativeWindowSpec& wanted) {
    open();
    pump_thread_.store(std::this_thread::get_id());
    std::unique_ptr<SdlWindow> created = SdlWindow::create(wanted);
    if (created == nullptr) return false;
    windows_[window] = std::move(created);
    return true;
}

void SdlDisplay::destroy_window(HWND window) {
    windows_.erase(window);
}

void SdlDisplay::show_window(HWND window, bool visible) {
    if (SdlWindow* w = find(window)) w->show(visible);
}

void SdlDisplay::place_window(HWND window, const RECT& client) {
    if (SdlWindow* w = find(window)) w->place(client);
}

void SdlDisplay::set_topmost(HWND window, bool topmost) {
    if (SdlWindow* w = find(window)) w->set_topmost(topmost);
}

void SdlDisplay::present(HWND window, const uint32_t* pixels, int width, int height) {
    if (SdlWindow* w = find(window)) w->present(pixels, width, height);
}

void SdlDisplay::set_cursor_visible(HWND window, bool visible) {
    if (SdlWindow* w = find(window)) w->set_cursor_visible(visible);
}

void SdlDisplay::set_mouse_capture(HWND window, bool captured) {
    if (find(window) != nullptr) SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE);
}

void SdlDisplay::set_title(HWND window, const std::wstring& title) {
    if (SdlWindow* w = find(window)) w->set_title(title);
}

void SdlDisplay::set_text_input_spot(HWND window, POINT client_point) {
    if (SdlWindow* w = find(window)) w->set_text_input_spot(client_point);
}

std::unique_ptr<Display> create_sdl_display() {
    return std::make_unique<SdlDisplay>();
}

}  // namespace host
