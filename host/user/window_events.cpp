// Window-level events from the back end: the close box, lost contents, activation and its
// loss.
#include "host/kernel/kernel_api.h"
#include "host/user/focus.h"
#include "host/user/painting.h"
#include "host/user/user_api.h"
#include "host/user/window_manager_input.h"
#include "host/user/window_manager.h"

namespace host::input {

// Events for a window with no owner queue, or with an unknown handle, are dropped.
void WindowManagerSink::close_requested(HWND window) {
    WindowManager& wm = window_manager();
    std::lock_guard lock(wm.mutex);
    Window* record = find_window(wm, window);
    if (record == nullptr || record->owner == nullptr) return;
    Window& top_level = root_of(*record);
    // The close box of any window becomes a WM_CLOSE queued to the owner of its top-level window,
    // as input.
    top_level.owner->input.push_back(
        InputMessage{MSG{top_level.handle(), WM_CLOSE, 0, 0, GetTickCount(), wm.cursor_pos}});
    wake_owners();
}

void WindowManagerSink::exposed(HWND window) {
    WindowManager& wm = window_manager();
    std::lock_guard lock(wm.mutex);
    Window* record = find_window(wm, window);
    // Exposure repaints the whole window with erase and marks its top-level surface for redrawing.
    if (record == nullptr || record->is_desktop) return;
    invalidate(*record, nullptr, true);
    mark_surface_dirty(*record);
}

void WindowManagerSink::activated(HWND window) {
    WindowManager& wm = window_manager();
    std::lock_guard lock(wm.mutex);
    Window* record = find_window(wm, window);
    // Activating any window activates its top-level window.
    if (record != nullptr && !record->is_desktop) activate(wm, root_of(*record));
}

void WindowManagerSink::deactivated(HWND window) {
    WindowManager& wm = window_manager();
    std::lock_guard lock(wm.mutex);
    Window* record = find_window(wm, window);
    if (record == nullptr || record->is_desktop) return;
    Window& top_level = root_of(*record);
    // A loss reported for a window that is no longer the active one is ignored, so a late event
    // cannot clear newer activation or focus.
    if (wm.active != top_level.handle()) return;
    // The focus record is looked up before wm.focus is cleared, so WM_KILLFOCUS can still reach
    // its owner's queue.
    Window* focus = find_window(wm, wm.focus);
    wm.active = nullptr;
    wm.focus = nullptr;
    DWORD now = GetTickCount();
    if (top_level.owner != nullptr) {
        top_level.owner->input.push_back(
            InputMessage{MSG{top_level.handle(), WM_ACTIVATE, WA_INACTIVE, 0, now, wm.cursor_pos}});
    }
    if (focus != nullptr && focus->owner != nullptr) {
        focus->owner->input.push_back(
            InputMessage{MSG{focus->handle(), WM_KILLFOCUS, 0, 0, now, wm.cursor_pos}});
    }
    wake_owners();
}

}  // namespace host::input
