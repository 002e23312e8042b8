// What a created thread shares with its handle: the suspend gate, its identifier, and whether
// it still runs (only a running thread may be pinned to processors).
#pragma once

#include <pthread.h>

#include <condition_variable>
#include <mutex>

#include "host/kernel/kernel_handles.h"

namespace host {

struct ThreadControl {
    ThreadControl(LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD suspend_count)
        : start(start), parameter(parameter), suspend_count(suspend_count) {}

    const LPTHREAD_START_ROUTINE start;
    const LPVOID parameter;
    std::mutex mutex;
    std::condition_variable changed;
    DWORD suspend_count;
    DWORD id = 0;  // published by the thread as it starts
    pthread_t native{};
    bool finished = false;
};

using ThreadHandle = KernelHandle<ThreadControl, 0x4B544844>;  // "KTHD"

// The handle that names the calling thread, whichever it is; closing it does nothing.
inline HANDLE current_thread_pseudo_handle() {
    return reinterpret_cast<HANDLE>(LONG_PTR{-2});
}

}  // namespace host
