// Keyboard focus: SetFocus and GetFocus, activation, and where keys go.
#include "host/user/focus.h"

#include "host/kernel/kernel_api.h"
#include "host/user/user_api.h"
#include "host/user/window_procedure.h"

namespace host {
namespace {

// This walks the parent chain from the handle. A null or dead handle is never within anything.
bool is_within(WindowManager& wm, HWND handle, const Window& ancestor) {
    for (Window* w = find_window(wm, handle); w != nullptr; w = w->parent) {
        if (w == &ancestor) return true;
    }
    return false;
}

}  // namespace

void activate(WindowManager& wm, Window& top_level) {
    wm.active = top_level.handle();
    // Focus already on the window or any of its descendants is kept. Otherwise it goes to the
    // top-level window itself.
    if (!is_within(wm, wm.focus, top_level)) wm.focus = top_level.handle();
}

Window* keyboard_target(WindowManager& wm) {
    // A focus handle whose window is gone falls through to the active window.
    if (Window* focus = find_window(wm, wm.focus)) return focus;
    return find_window(wm, wm.active);
}

}  // namespace host

HWND WINAPI SetFocus(HWND window) {
    host::WindowManager& wm = host::window_manager();
    HWND previous;
    bool notify_previous;
    {
        std::lock_guard lock(wm.mutex);
        host::Window* record = nullptr;
        // A null window clears the focus and leaves the active window as it was.
        if (window != nullptr) {
            record = host::checked_window(wm, window);
            if (record == nullptr) return nullptr;
            if (record->is_desktop || !host::owned_by_current_thread(*record)) {
                SetLastError(ERROR_ACCESS_DENIED);
                return nullptr;
            }
        }
        previous = wm.focus;
        host::Window* previous_record = host::find_window(wm, previous);
        // Only the previous focus window of the calling thread is told it lost the focus, and only
        // if it is still alive.
        notify_previous = previous_record != nullptr && previous != window &&
                          host::owned_by_current_thread(*previous_record);
        // Focusing a child makes its top-level window the active one.
        if (record != nullptr) wm.active = host::root_of(*record).handle();
        wm.focus = window;
    }
    // The window procedures run after the lock is released, since they may call functions that
    // take it. Refocusing the same window sends no messages.
    if (previous == window) return previous;
    if (notify_previous) {
        // WM_KILLFOCUS goes before WM_SETFOCUS, and each message's wparam names the other window.
        host::call_window_proc(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    }
    if (window != nullptr) {
        host::call_window_proc(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
}

HWND WINAPI GetFocus() {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    host::Window* focus = host::find_window(wm, wm.focus);
    // A focus held by another thread's window reads as null here.
    return focus != nullptr && host::owned_by_current_thread(*focus) ? wm.focus : nullptr;
}
