// A window's user data and title. A new title changes the record at once, whatever the
// thread; the owner thread shows it on the back end.
#include <algorithm>
#include <utility>

#include "host/kernel/kernel_api.h"
#include "host/user/backend_sync.h"
#include "host/user/user_api.h"
#include "host/user/window_manager.h"

// Only GWLP_USERDATA is supported. Any other index, or the desktop, fails with
// ERROR_INVALID_PARAMETER; an unknown handle keeps checked_window's error.
LONG_PTR WINAPI SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    host::Window* record = host::checked_window(wm, window);
    if (record == nullptr) return 0;
    if (index != GWLP_USERDATA || record->is_desktop) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A zero result is ambiguous; the cleared error tells success from failure.
    SetLastError(ERROR_SUCCESS);
    // std::exchange stores the new value and returns the old one, so the first call on a new
    // window returns 0, the initial user_data.
    return std::exchange(record->user_data, value);
}

// Unlike the setter, this accepts the desktop too.
LONG_PTR WINAPI GetWindowLongPtrW(HWND window, int index) {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    host::Window* record = host::checked_window(wm, window);
    if (record == nullptr) return 0;
    if (index != GWLP_USERDATA) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Success leaves the last error alone, so a caller that must tell a stored 0 from a failure
    // clears the error before calling.
    return record->user_data;
}

int WINAPI GetWindowTextW(HWND window, LPWSTR text, int max_count) {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    host::Window* record = host::checked_window(wm, window);
    // An unknown handle keeps checked_window's error; a null or empty buffer for a live window
    // sets ERROR_INVALID_PARAMETER.
    if (record == nullptr || text == nullptr || max_count <= 0) {
        if (record != nullptr) SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // At most max_count - 1 units are copied, which leaves room for the terminator. For example,
    // the title "Hello" with max_count 4 copies "Hel" and returns 3.
    int count = std::min(static_cast<int>(record->title.size()), max_count - 1);
    std::copy_n(record->title.begin(), count, text);
    text[count] = L'\0';
    return count;
}

BOOL WINAPI SetWindowTextW(HWND window, LPCWSTR text) {
    {
        host::WindowManager& wm = host::window_manager();
        std::lock_guard lock(wm.mutex);
        host::Window* record = host::checked_window(wm, window);
        if (record == nullptr) return FALSE;
        if (record->is_desktop) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // A null text stores an empty title.
        record->title = text != nullptr ? text : L"";
        // A counter, rather than a string comparison, lets the owner notice every call, including
        // one that sets the same text again, since NativeState compares title_serial.
        ++record->title_serial;
    }
    // The lock is released before the wake, so woken threads can take it and read the new title.
    host::wake_owners();
    host::sync_current_thread();
    return TRUE;
}
