// WaitForSingleObject over events and waitable timers.
#include <chrono>
#include <optional>

#include "host/kernel/kernel_api.h"
#include "host/kernel/waitable.h"

namespace {

// Events are tried before timers. Both kinds hold a Waitable, so either handle yields the same
// type of state, and any other handle gives null.
std::shared_ptr<host::Waitable> find_waitable(HANDLE handle) {
    if (auto event = host::share_state<host::EventHandle>(handle)) return event;
    return host::share_state<host::TimerHandle>(handle);
}

}  // namespace

DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    std::shared_ptr<host::Waitable> waitable = find_waitable(handle);
    if (!waitable) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    std::optional<host::MonotonicClock::time_point> deadline;
    // INFINITE leaves the deadline empty, which means no limit. Any other count becomes one fixed
    // monotonic point, so wakeups do not extend it.
    if (milliseconds != INFINITE) {
        deadline = host::MonotonicClock::now() + std::chrono::milliseconds(milliseconds);
    }
    return waitable->wait_until(deadline) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}
