// Events: manual or auto reset, set and reset by any thread.
#include "host/kernel/kernel_api.h"
#include "host/kernel/waitable.h"

HANDLE WINAPI CreateEventW(void*, BOOL manual_reset, BOOL initial_state, LPCWSTR name) {
    // When host::refuse_object_name rejects the name, no event is made and null is returned.
    if (host::refuse_object_name(name)) return nullptr;
    return host::create_handle<host::EventHandle>(manual_reset != FALSE, initial_state != FALSE);
}

BOOL WINAPI SetEvent(HANDLE event) {
    // share_state takes the state under the handle lock, so a concurrent CloseHandle cannot free
    // it while set() runs; a handle of another kind gives null.
    auto state = host::share_state<host::EventHandle>(event);
    if (!state) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    state->set();
    return TRUE;
}

BOOL WINAPI ResetEvent(HANDLE event) {
    auto state = host::share_state<host::EventHandle>(event);
    if (!state) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    state->reset();
    return TRUE;
}
