// Closing kernel handles: threads, events, waitable timers and files.
#include "host/kernel/kernel_handles.h"

#include "host/kernel/file_handle.h"
#include "host/kernel/kernel_api.h"
#include "host/kernel/thread_control.h"
#include "host/kernel/waitable.h"

namespace host {

// Never destroyed: handles may still be used while the process exits.
std::mutex& kernel_handle_mutex() {
    static std::mutex* instance = new std::mutex;
    return *instance;
}

}  // namespace host

namespace {

host::Object* find_kernel_object(HANDLE handle) {
    for (uint32_t tag : {host::EventHandle::kTag, host::TimerHandle::kTag, host::ThreadHandle::kTag,
                         host::FileHandle::kTag}) {
        if (host::Object* object = host::find_object(handle, tag)) return object;
    }
    return nullptr;
}

}  // namespace

// A closed thread handle leaves its thread running; closing the current-thread pseudo-handle
// does nothing.
BOOL WINAPI CloseHandle(HANDLE handle) {
    if (handle == host::current_thread_pseudo_handle()) return TRUE;
    std::lock_guard lock(host::kernel_handle_mutex());
    host::Object* object = find_kernel_object(handle);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    delete object;
    return TRUE;
}
