// SendMessageW: the window procedure called at once on its own thread, or by the owner thread
// while the sender waits.
#include "host/kernel/kernel_api.h"
#include "host/user/user_api.h"
#include "host/user/window_manager.h"
#include "host/user/window_procedure.h"

namespace host {

LRESULT call_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    WNDPROC proc = nullptr;
    {
        WindowManager& wm = window_manager();
        std::lock_guard lock(wm.mutex);
        Window* record = find_window(wm, window);
        if (record != nullptr) proc = record->proc;
    }
    return proc != nullptr ? proc(window, message, wparam, lparam) : 0;
}

}  // namespace host

LRESULT WINAPI SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    host::WindowManager& wm = host::window_manager();
    host::SentMessage sent;
    {
        std::unique_lock lock(wm.mutex);
        host::Window* record = host::checked_window(wm, window);
        if (record == nullptr || record->owner == nullptr) return 0;
        if (!host::owned_by_current_thread(*record)) {
            sent.msg = MSG{window, message, wparam, lparam, GetTickCount(), wm.cursor_pos};
            record->owner->sent.push_back(&sent);
            host::wake_owners();
            // Answered by the owner's GetMessageW, or dropped when the window is destroyed.
            wm.changed.wait(lock, [&] { return sent.done; });
            return sent.result;
        }
    }
    return host::call_window_proc(window, message, wparam, lparam);
}
