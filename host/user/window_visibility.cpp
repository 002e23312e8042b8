// Showing and hiding windows. The record changes at once, whatever the thread; the owner
// thread shows the change on the back end.
#include "host/user/window_visibility.h"

#include "host/user/backend_sync.h"
#include "host/user/focus.h"
#include "host/user/painting.h"
#include "host/user/user_api.h"
#include "host/user/window_manager.h"

namespace host {
namespace {

// Only these two commands show without activating; every other command except SW_HIDE activates a
// top-level window.
bool activates(int command) {
    return command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
}

}  // namespace

bool show_locked(WindowManager& wm, Window& window, int command) {
    bool was_visible = window.visible_flag();
    // Every command other than SW_HIDE shows the window.
    if (command == SW_HIDE) {
        window.style &= ~WS_VISIBLE;
    } else {
        window.style |= WS_VISIBLE;
        // Only a newly shown window is invalidated whole, with erase; showing a visible window
        // repaints nothing.
        if (!was_visible) invalidate(window, nullptr, true);
        // Activation happens even when the window was already visible, so SW_SHOW on a visible
        // window still makes it active.
        if (window.parent == nullptr && activates(command)) activate(wm, window);
    }
    // Only a real change of visibility marks the picture for presentation.
    if (was_visible != window.visible_flag()) mark_surface_dirty(window);
    return was_visible;
}

}  // namespace host

BOOL WINAPI ShowWindow(HWND window, int command) {
    bool was_visible;
    {
        host::WindowManager& wm = host::window_manager();
        std::lock_guard lock(wm.mutex);
        host::Window* record = host::checked_window(wm, window);
        // An unknown handle or the desktop returns FALSE, the same result as a window that was
        // hidden; only checked_window's error tells them apart.
        if (record == nullptr || record->is_desktop) return FALSE;
        was_visible = show_locked(wm, *record, command);
    }
    host::sync_current_thread();
    return was_visible ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND window) {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    host::Window* record = host::find_window(wm, window);
    // shown_on_screen also requires every ancestor to be visible, so a visible child of a hidden
    // parent reports FALSE. find_window sets no error.
    return record != nullptr && host::shown_on_screen(*record);
}
