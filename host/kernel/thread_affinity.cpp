// SetThreadAffinityMask: pins a thread to the processors of a mask (the first 64 processors).
#include <pthread.h>
#include <sched.h>

#include "host/kernel/kernel_api.h"
#include "host/kernel/thread_control.h"

namespace {

constexpr unsigned kMaskBits = sizeof(DWORD_PTR) * 8;

DWORD_PTR mask_of(const cpu_set_t& processors) {
    DWORD_PTR mask = 0;
    for (unsigned cpu = 0; cpu < kMaskBits; ++cpu) {
        if (CPU_ISSET(cpu, &processors)) mask |= DWORD_PTR{1} << cpu;
    }
    return mask;
}

cpu_set_t processors_of(DWORD_PTR mask) {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    for (unsigned cpu = 0; cpu < kMaskBits; ++cpu) {
        if ((mask >> cpu) & 1) CPU_SET(cpu, &processors);
    }
    return processors;
}

// The previous mask, or 0 with ERROR_INVALID_PARAMETER when the mask names no usable processor.
DWORD_PTR pin(pthread_t thread, DWORD_PTR mask) {
    cpu_set_t previous;
    cpu_set_t wanted = processors_of(mask);
    if (mask == 0 || pthread_getaffinity_np(thread, sizeof previous, &previous) != 0 ||
        pthread_setaffinity_np(thread, sizeof wanted, &wanted) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return mask_of(previous);
}

}  // namespace

DWORD_PTR WINAPI SetThreadAffinityMask(HANDLE thread, DWORD_PTR mask) {
    if (thread == host::current_thread_pseudo_handle()) return pin(pthread_self(), mask);
    auto control = host::share_state<host::ThreadHandle>(thread);
    if (!control) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // Holding the lock keeps an unfinished thread from ending while it is pinned.
    std::lock_guard lock(control->mutex);
    if (control->finished) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return pin(control->native, mask);
}
