// Invalidation and painting: update areas, WM_PAINT on demand, BeginPaint and EndPaint.
#include "host/user/painting.h"

#include <algorithm>

#include "host/gdi/window_dc.h"
#include "host/kernel/kernel_api.h"
#include "host/user/user_api.h"
#include "host/user/window_procedure.h"

namespace host {
namespace {

// A rectangle with zero or negative width or height is empty.
bool empty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// Edges may coincide: a rectangle covers itself.
bool covers(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Runs `change` on the record under the lock; false for a bad handle.
template <class Change>
BOOL change_window(HWND window, Change change) {
    {
        // The owners are woken only after the lock is released; one of them may be waiting and now
        // have a WM_PAINT to hand out.
        WindowManager& wm = window_manager();
        std::lock_guard lock(wm.mutex);
        Window* record = checked_window(wm, window);
        // The desktop's record is rejected like a bad handle.
        if (record == nullptr || record->is_desktop) return FALSE;
        change(*record);
    }
    wake_owners();
    return TRUE;
}

}  // namespace

void invalidate(Window& window, const RECT* rect, bool erase) {
    // The requested area is clipped to the client rectangle; with a 100x80 client area,
    // {-10,-10,50,50} becomes {0,0,50,50}.
    RECT client{0, 0, client_width(window), client_height(window)};
    RECT area = rect != nullptr ? *rect : client;
    area = RECT{std::max(area.left, client.left), std::max(area.top, client.top),
                std::min(area.right, client.right), std::min(area.bottom, client.bottom)};
    // If nothing is left, the window is not invalidated and an erase request is dropped. Otherwise
    // the areas {0,0,10,10} and then {50,50,60,60} merge into {0,0,60,60}.
    if (empty(area)) return;
    // One bounding rectangle stands for the whole update region.
    window.update = window.invalid ? RECT{std::min(area.left, window.update.left),
                                          std::min(area.top, window.update.top),
                                          std::max(area.right, window.update.right),
                                          std::max(area.bottom, window.update.bottom)}
                                   : area;
    // The flag is set after the merge because the merge reads it to learn whether update already
    // holds an earlier area.
    window.invalid = true;
    // An erase request stays pending until BeginPaint or ValidateRect clears it.
    window.erase_pending = window.erase_pending || erase;
}

// This returns the first match in wm.windows order that the queue owns, is invalid and is shown.
Window* window_needing_paint(WindowManager& wm, const ThreadQueue& queue) {
    for (const auto& window : wm.windows) {
        if (window->owner == &queue && window->invalid && shown_on_screen(*window)) {
            return window.get();
        }
    }
    return nullptr;
}

}  // namespace host

BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    return host::change_window(window,
                               [&](host::Window& w) { host::invalidate(w, rect, erase != 0); });
}

BOOL WINAPI ValidateRect(HWND window, const RECT* rect) {
    return host::change_window(window, [&](host::Window& w) {
        // Validation cannot shrink the bounding rectangle: only a null rect or one covering the
        // whole update area clears it, and a smaller rect leaves the window fully invalid.
        if (rect == nullptr || host::covers(*rect, w.update)) {
            w.invalid = false;
            w.erase_pending = false;
        }
    });
}

HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    bool erase = false;
    RECT area = {};
    {
        host::WindowManager& wm = host::window_manager();
        std::lock_guard lock(wm.mutex);
        host::Window* record = host::checked_window(wm, window);
        if (record == nullptr || record->is_desktop) return nullptr;
        if (paint == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        // The area stays empty when the window was not invalid. The flags are cleared before the
        // DC is made, so invalidation made during painting asks for another WM_PAINT.
        if (record->invalid) area = record->update;
        erase = record->erase_pending;
        record->invalid = false;
        record->erase_pending = false;
    }
    HDC dc = host::create_window_dc(window);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = area;
    paint->fErase = erase ? TRUE : FALSE;
    // WM_ERASEBKGND runs on the caller's thread; a nonzero reply means the background was erased,
    // so fErase is reported as FALSE.
    if (erase && dc != nullptr) {
        bool erased =
            host::call_window_proc(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
        paint->fErase = erased ? FALSE : TRUE;
    }
    return dc;
}

BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint == nullptr || !IsWindow(window)) return FALSE;
    // Only a DC that BeginPaint actually made is deleted.
    if (paint->hdc != nullptr) host::delete_window_dc(paint->hdc);
    return TRUE;
}

BOOL WINAPI UpdateWindow(HWND window) {
    bool needs_paint;
    {
        host::WindowManager& wm = host::window_manager();
        std::lock_guard lock(wm.mutex);
        host::Window* record = host::checked_window(wm, window);
        // Unlike the other calls here, UpdateWindow does not reject the desktop.
        if (record == nullptr) return FALSE;
        needs_paint = record->invalid && host::shown_on_screen(*record);
    }
    // Sent, not queued: the owner thread paints before this returns.
    if (needs_paint) SendMessageW(window, WM_PAINT, 0, 0);
    return TRUE;
}
