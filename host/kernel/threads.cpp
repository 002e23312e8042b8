// Threads: created detached on pthreads, optionally held at a gate until ResumeThread.
#include <pthread.h>
#include <unistd.h>

#include <memory>

#include "host/kernel/kernel_api.h"
#include "host/kernel/thread_control.h"

namespace {

// Runs on the new thread. It takes over the heap-held shared_ptr that start_detached passed in and
// frees the holder, so the thread keeps its own reference to the ThreadControl for as long as it
// runs.
void* run_thread(void* argument) {
    auto* handed_over = static_cast<std::shared_ptr<host::ThreadControl>*>(argument);
    std::shared_ptr<host::ThreadControl> control = std::move(*handed_over);
    delete handed_over;
    {
        // CreateThread is waiting for a nonzero id, so the id is published before the gate. The
        // thread then waits until ResumeThread brings suspend_count to 0. Without CREATE_SUSPENDED
        // the count is already 0 and the wait returns at once.
        std::unique_lock lock(control->mutex);
        control->id = GetCurrentThreadId();
        control->changed.notify_all();
        control->changed.wait(lock, [&] { return control->suspend_count == 0; });
    }
    control->start(control->parameter);
    // finished is set under the same mutex that SetThreadAffinityMask holds while it checks the
    // flag, so a thread that has returned from its start routine is never pinned.
    std::lock_guard lock(control->mutex);
    control->finished = true;
    return nullptr;
}

// The platform commits the requested size but reserves at least its default stack, so a
// request below our default stack keeps the default.
void request_stack_size(pthread_attr_t& attributes, SIZE_T stack_size) {
    size_t default_size = 0;
    pthread_attr_getstacksize(&attributes, &default_size);
    // Only a request larger than the attribute's default stack changes anything. A request of 0 or
    // any smaller size keeps the default.
    if (stack_size <= default_size) return;
    size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages. For example, 100000 bytes with 4096-byte pages becomes 25 pages,
    // which is 102400 bytes.
    pthread_attr_setstacksize(&attributes, (stack_size + page - 1) / page * page);
}

bool start_detached(const std::shared_ptr<host::ThreadControl>& control, SIZE_T stack_size,
                    pthread_t& native) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    request_stack_size(attributes, stack_size);
    // The new thread gets its own heap copy of the shared_ptr, which run_thread deletes. When
    // pthread_create fails, run_thread never runs, so the copy is deleted here instead.
    auto* argument = new std::shared_ptr<host::ThreadControl>(control);
    int failed = pthread_create(&native, &attributes, run_thread, argument);
    pthread_attr_destroy(&attributes);
    if (failed != 0) delete argument;
    return failed == 0;
}

}  // namespace

HANDLE WINAPI CreateThread(void*, SIZE_T stack_size, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                           DWORD flags, LPDWORD thread_id) {
    if (start == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // CREATE_SUSPENDED starts the count at 1, so a single ResumeThread releases the thread.
    DWORD suspend_count = (flags & CREATE_SUSPENDED) != 0 ? 1 : 0;
    host::ThreadHandle* handle =
        host::create_handle<host::ThreadHandle>(start, parameter, suspend_count);
    if (handle == nullptr) return nullptr;
    const std::shared_ptr<host::ThreadControl>& control = handle->state();
    pthread_t native;
    if (!start_detached(control, stack_size, native)) {
        // The thread never started, so the handle is deleted here rather than returned.
        delete handle;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // native is stored under the lock. The wait for a nonzero id means the reported thread_id is
    // the running thread's own, even for a suspended thread, since it publishes the id before
    // stopping at its gate.
    std::unique_lock lock(control->mutex);
    control->native = native;
    control->changed.wait(lock, [&] { return control->id != 0; });
    if (thread_id != nullptr) *thread_id = control->id;
    return handle;
}

DWORD WINAPI ResumeThread(HANDLE thread) {
    // The calling thread is running, so resuming it through the pseudo handle reports a previous
    // count of 0 and changes nothing.
    if (thread == host::current_thread_pseudo_handle()) return 0;
    auto control = host::share_state<host::ThreadHandle>(thread);
    if (!control) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    std::lock_guard lock(control->mutex);
    // Returns the count from before this call. At 0 it stays 0, and only the step down to 0 wakes
    // the gate. For example, a count of 1 returns 1 and releases the thread.
    DWORD previous = control->suspend_count;
    if (previous > 0 && --control->suspend_count == 0) control->changed.notify_all();
    return previous;
}

HANDLE WINAPI GetCurrentThread() {
    return host::current_thread_pseudo_handle();
}

DWORD WINAPI GetCurrentThreadId() {
    // The kernel thread id, which is also the value run_thread publishes into ThreadControl::id.
    return static_cast<DWORD>(gettid());
}

DWORD WINAPI GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}
