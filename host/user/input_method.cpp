// The input-method calls: each window has one input context, whose composition point becomes
// the back end's text-input spot.
#include "host/kernel/kernel_api.h"
#include "host/user/backend_sync.h"
#include "host/user/user_api.h"
#include "host/user/window_manager.h"

HIMC WINAPI ImmGetContext(HWND window) {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    host::Window* record = host::checked_window(wm, window);
    if (record == nullptr || record->is_desktop) return nullptr;
    // The context is made on the first call and owned by the window record. Later calls return the
    // same handle.
    if (!record->input_context) {
        record->input_context = std::make_unique<host::InputContext>(window);
    }
    return reinterpret_cast<HIMC>(static_cast<host::Object*>(record->input_context.get()));
}

// Nothing is freed here: this only checks that the context belongs to the window.
BOOL WINAPI ImmReleaseContext(HWND window, HIMC context) {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    auto* found = host::lookup<host::InputContext>(context);
    return found != nullptr && found->window == window;
}

BOOL WINAPI ImmSetCompositionWindow(HIMC context, LPCOMPOSITIONFORM form) {
    {
        host::WindowManager& wm = host::window_manager();
        std::lock_guard lock(wm.mutex);
        auto* found = host::lookup<host::InputContext>(context);
        host::Window* record = found != nullptr ? host::find_window(wm, found->window) : nullptr;
        if (record == nullptr || form == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // The spot is kept for the top-level window, in its client coordinates.
        host::Window& top_level = host::root_of(*record);
        // This converts from the context window's client coordinates to those of its top-level
        // window. With the child's client area at (110, 60), the top-level window's at (100, 40)
        // and a point of (5, 5), the spot is (15, 25).
        RECT from = host::client_on_screen(wm, *record);
        RECT to = host::client_on_screen(wm, top_level);
        top_level.text_spot = POINT{form->ptCurrentPos.x + from.left - to.left,
                                    form->ptCurrentPos.y + from.top - to.top};
        host::wake_owners();
    }
    // This sends only the calling thread's windows, so a window owned by another thread gets its
    // spot when that owner syncs, which wake_owners above is called to prompt.
    host::sync_current_thread();
    return TRUE;
}
