// Moving, sizing and restacking windows. Any thread may call; the owner shows the result.
#include <algorithm>

#include "host/kernel/kernel_api.h"
#include "host/user/backend_sync.h"
#include "host/user/painting.h"
#include "host/user/user_api.h"
#include "host/user/window_manager.h"
#include "host/user/window_placement.h"
#include "host/user/window_visibility.h"

namespace {

// Top-level windows are ordered in wm.top_levels and child windows in their parent's children
// list; both lists run front to back, so index 0 is the frontmost sibling.
std::vector<host::Window*>& siblings(host::WindowManager& wm, host::Window& window) {
    return window.parent != nullptr ? window.parent->children : wm.top_levels;
}

// Puts the window into its sibling list at its new place; false for an unknown sibling.
bool restack(host::WindowManager& wm, host::Window& window, HWND insert_after) {
    host::Window* after = nullptr;
    // HWND_TOPMOST and HWND_NOTOPMOST only set or clear the topmost bit, and only for a top-level
    // window. after stays null either way, so the window goes to the front of its band below; for
    // a child window they act like HWND_TOP.
    if (insert_after == HWND_TOPMOST || insert_after == HWND_NOTOPMOST) {
        if (window.parent == nullptr) {
            if (insert_after == HWND_TOPMOST) window.ex_style |= WS_EX_TOPMOST;
            if (insert_after == HWND_NOTOPMOST) window.ex_style &= ~WS_EX_TOPMOST;
        }
    } else if (insert_after != HWND_TOP) {
        // Any other handle must name a sibling. checked_window sets the error for an unknown
        // handle, and a window under another parent fails as well.
        after = host::checked_window(wm, insert_after);
        if (after == nullptr || after->parent != window.parent) return false;
        // Placing a window after itself leaves the order as it is. Returning before the erase also
        // matters: otherwise the lookup below would search for a window that had just been
        // removed.
        if (after == &window) return true;
    }
    std::vector<host::Window*>& list = siblings(wm, window);
    // The window is taken out first, so the insert below never leaves it in the list twice.
    list.erase(std::remove(list.begin(), list.end(), &window), list.end());
    auto place = list.begin();
    if (after != nullptr) {
        // Inserting just past the named sibling puts the window directly behind it.
        place = std::find(list.begin(), list.end(), after) + 1;
    } else if (window.parent == nullptr && !window.topmost()) {
        // A non-topmost top-level window with no named sibling goes to the front of the
        // non-topmost band, just behind the last topmost window.
        place = std::find_if(list.begin(), list.end(), [](auto* w) { return !w->topmost(); });
    }
    // Topmost windows stay in front of all others whatever sibling was named.
    if (window.parent == nullptr) {
        auto first_plain =
            std::find_if(list.begin(), list.end(), [](auto* w) { return !w->topmost(); });
        // Example: after the erase the list is [T1, T2, P1, P2], so first_plain is index 2. A
        // plain window asked to follow T1 gets place 1, which is raised to 2, so it lands before
        // P1. A topmost window asked to follow P2 gets end, which is lowered to 2, so it lands
        // after T2.
        place = window.topmost() ? std::min(place, first_plain) : std::max(place, first_plain);
    }
    list.insert(place, &window);
    return true;
}

// x and y are used only without SWP_NOMOVE, and cx and cy only without SWP_NOSIZE. A move keeps
// the old size, and a resize keeps whatever left and top are current.
void move_and_size(host::Window& window, int x, int y, int cx, int cy, UINT flags) {
    RECT& r = window.rect;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // outer_rect_at stops the far edge at the int limit, so right and bottom never overflow.
    if ((flags & SWP_NOMOVE) == 0) r = host::outer_rect_at(x, y, width, height);
    if ((flags & SWP_NOSIZE) == 0) {
        const host::OuterSize size = host::limit_outer_size(window.style, cx, cy);
        r = host::outer_rect_at(r.left, r.top, size.width, size.height);
        // Only a real size change invalidates the whole client area with erase; a pure move
        // repaints nothing here.
        if (size.width != width || size.height != height) host::invalidate(window, nullptr, true);
    }
}

}  // namespace

BOOL WINAPI SetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
    {
        host::WindowManager& wm = host::window_manager();
        std::lock_guard lock(wm.mutex);
        host::Window* record = host::checked_window(wm, window);
        if (record == nullptr) return FALSE;
        if (record->is_desktop) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // Restacking comes first, so a bad insert_after returns FALSE before any geometry changes.
        if ((flags & SWP_NOZORDER) == 0 && !restack(wm, *record, insert_after)) return FALSE;
        move_and_size(*record, x, y, cx, cy, flags);
        // With both SWP_SHOWWINDOW and SWP_HIDEWINDOW set, the window is shown and then hidden, so
        // it ends up hidden.
        if ((flags & SWP_SHOWWINDOW) != 0) {
            host::show_locked(wm, *record, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
        }
        if ((flags & SWP_HIDEWINDOW) != 0) host::show_locked(wm, *record, SW_HIDE);
        // A child's move changes its parent's picture, so the parent is marked; a top-level window
        // marks itself.
        host::mark_surface_dirty(record->parent != nullptr ? *record->parent : *record);
    }
    // The lock's scope has closed by now, so sync_current_thread runs without wm.mutex held.
    host::sync_current_thread();
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    // SWP_NOZORDER makes SetWindowPos ignore the null insert_after, so MoveWindow never restacks
    // or activates.
    if (!SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE)) {
        return FALSE;
    }
    // repaint asks for a full erase and paint even when only the position changed; move_and_size
    // invalidates only on a size change.
    if (repaint) InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}
