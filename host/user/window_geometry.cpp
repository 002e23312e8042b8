// Window rectangles and coordinate conversion, read from the records.
#include "host/kernel/kernel_api.h"
#include "host/user/user_api.h"
#include "host/user/window_manager.h"

namespace {

// Runs `read` on the window's record under the lock; false for a bad handle or null output.
template <class Out, class Read>
BOOL read_window(HWND window, Out* out, Read read) {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    // A bad handle sets ERROR_INVALID_WINDOW_HANDLE here. It is checked before the output pointer,
    // so that error takes precedence.
    host::Window* record = host::checked_window(wm, window);
    if (record == nullptr) return FALSE;
    if (out == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    read(wm, *record, *out);
    return TRUE;
}

}  // namespace

BOOL WINAPI GetClientRect(HWND window, LPRECT rect) {
    return read_window(window, rect, [](host::WindowManager&, host::Window& w, RECT& out) {
        // The client rectangle always starts at 0,0. Its size is the outer size less the frame
        // insets, never below zero.
        out = RECT{0, 0, host::client_width(w), host::client_height(w)};
    });
}

BOOL WINAPI GetWindowRect(HWND window, LPRECT rect) {
    return read_window(window, rect, [](host::WindowManager& wm, host::Window& w, RECT& out) {
        out = host::outer_on_screen(wm, w);
    });
}

BOOL WINAPI ClientToScreen(HWND window, LPPOINT point) {
    return read_window(window, point, [](host::WindowManager& wm, host::Window& w, POINT& p) {
        // Example: with the client area at screen (100,50), the client point (10,20) becomes
        // (110,70).
        RECT client = host::client_on_screen(wm, w);
        p.x += client.left;
        p.y += client.top;
    });
}

BOOL WINAPI ScreenToClient(HWND window, LPPOINT point) {
    return read_window(window, point, [](host::WindowManager& wm, host::Window& w, POINT& p) {
        // This is the inverse of ClientToScreen: screen (110,70) goes back to client (10,20).
        RECT client = host::client_on_screen(wm, w);
        p.x -= client.left;
        p.y -= client.top;
    });
}

HWND WINAPI GetParent(HWND window) {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    host::Window* record = host::checked_window(wm, window);
    // Only WS_CHILD windows get a parent record; owned top-level windows have none, so this
    // returns null for them.
    return record != nullptr && record->parent != nullptr ? record->parent->handle() : nullptr;
}

HWND WINAPI GetDesktopWindow() {
    // Reads the handle of the desktop record without taking the lock.
    return host::window_manager().desktop.handle();
}
