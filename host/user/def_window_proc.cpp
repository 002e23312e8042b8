// DefWindowProcW: the platform's default answers to the messages a window leaves alone.
#include <algorithm>

#include "host/user/user_api.h"
#include "host/user/window_manager.h"
#include "host/user/window_surface.h"

namespace {

constexpr uint32_t kWindowColour = 0xFFFFFFFFu;  // COLOR_WINDOW: white

// The class brush and cursor of a window, read under the lock.
struct ClassLook {
    HBRUSH background = nullptr;
    HCURSOR cursor = nullptr;
    HWND top_level = nullptr;
};

ClassLook class_look(HWND window) {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    host::Window* record = host::find_window(wm, window);
    if (record == nullptr || record->window_class == nullptr) return {};
    return ClassLook{record->window_class->background, record->window_class->cursor,
                     host::root_of(*record).handle()};
}

// Erases with the class brush when it names the window colour (COLOR_WINDOW + 1), the one
// system colour brush in use here; other brushes are left to the window.
LRESULT erase_background(HWND window) {
    auto brush = reinterpret_cast<ULONG_PTR>(class_look(window).background);
    if (brush != COLOR_WINDOW + 1) return 0;
    host::SurfaceView view;
    if (!host::lock_window_surface(window, view)) return 0;
    std::fill_n(view.pixels, static_cast<size_t>(view.width) * view.height, kWindowColour);
    host::unlock_window_surface(window);
    return 1;
}

LRESULT set_class_cursor(HWND window) {
    HCURSOR cursor = class_look(window).cursor;
    if (cursor == nullptr) return FALSE;
    SetCursor(cursor);
    return TRUE;
}

void paint_nothing(HWND window) {
    PAINTSTRUCT paint;
    if (BeginPaint(window, &paint) != nullptr) EndPaint(window, &paint);
}

bool is_alt_f4(WPARAM wparam, LPARAM lparam) {
    return wparam == VK_F4 && (static_cast<DWORD>(lparam) & (1u << 29)) != 0;
}

}  // namespace

LRESULT WINAPI DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_NCCREATE:
            return TRUE;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_PAINT:
            paint_nothing(window);
            return 0;
        case WM_ERASEBKGND:
            return erase_background(window);
        case WM_SETCURSOR:
            return set_class_cursor(window);
        case WM_SYSKEYDOWN:
            if (is_alt_f4(wparam, lparam)) {
                SendMessageW(class_look(window).top_level, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        case WM_SYSCOMMAND:
            if ((wparam & 0xFFF0) == SC_CLOSE) SendMessageW(window, WM_CLOSE, 0, 0);
            return 0;
        default:
            return 0;
    }
}
