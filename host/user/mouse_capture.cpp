// Mouse capture: while a window of the calling thread holds it, all mouse input goes there.
#include "host/kernel/kernel_api.h"
#include "host/user/backend_sync.h"
#include "host/user/user_api.h"
#include "host/user/window_manager.h"

namespace {

// The capture window if the calling thread holds the capture, else null.
HWND own_capture(host::WindowManager& wm) {
    host::Window* capture = host::find_window(wm, wm.capture);
    return capture != nullptr && host::owned_by_current_thread(*capture) ? wm.capture : nullptr;
}

}  // namespace

HWND WINAPI SetCapture(HWND window) {
    HWND previous;
    {
        host::WindowManager& wm = host::window_manager();
        std::lock_guard lock(wm.mutex);
        host::Window* record = host::checked_window(wm, window);
        if (record == nullptr || record->is_desktop || !host::owned_by_current_thread(*record)) {
            return nullptr;
        }
        previous = own_capture(wm);
        wm.capture = window;
    }
    host::sync_current_thread();
    return previous;
}

BOOL WINAPI ReleaseCapture() {
    {
        host::WindowManager& wm = host::window_manager();
        std::lock_guard lock(wm.mutex);
        if (own_capture(wm) != nullptr) wm.capture = nullptr;
    }
    host::sync_current_thread();
    return TRUE;
}

HWND WINAPI GetCapture() {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    return own_capture(wm);
}
