// Waitable timers: one-shot or periodic, due after a relative time or at an absolute system time.
#include <chrono>
#include <climits>

#include "host/kernel/kernel_api.h"
#include "host/kernel/waitable.h"

namespace {

// The platform counts due times in 100 ns ticks; absolute ones since 1601-01-01 UTC.
using Ticks = std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>;
constexpr Ticks kUnixEpochSince1601{116'444'736'000'000'000};
// A due time further away than this is treated as this far: the clock arithmetic stays in range.
constexpr Ticks kHorizon = std::chrono::duration_cast<Ticks>(std::chrono::hours(24 * 365 * 100));

// Ticks from now until due: negative due is relative, otherwise an absolute system time.
Ticks ticks_until(LONGLONG due) {
    if (due < 0) return Ticks(due == LLONG_MIN ? LLONG_MAX : -due);
    auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return Ticks(due) - (std::chrono::duration_cast<Ticks>(since_epoch) + kUnixEpochSince1601);
}

host::MonotonicClock::time_point monotonic_due(LONGLONG due) {
    Ticks wait = std::min(ticks_until(due), kHorizon);
    return host::MonotonicClock::now() +
           std::chrono::duration_cast<host::MonotonicClock::duration>(wait);
}

}  // namespace

HANDLE WINAPI CreateWaitableTimerW(void*, BOOL manual_reset, LPCWSTR name) {
    if (host::refuse_object_name(name)) return nullptr;
    return host::create_handle<host::TimerHandle>(manual_reset != FALSE, false);
}

// Completion routines would run as asynchronous calls into an alertable wait, which this
// system does not have, so a timer with one is refused. Resuming a suspended machine is moot.
BOOL WINAPI SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* due_time, LONG period,
                             void* completion_routine, LPVOID, BOOL) {
    auto state = host::share_state<host::TimerHandle>(timer);
    if (!state) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (due_time == nullptr || period < 0 || completion_routine != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    state->arm(monotonic_due(due_time->QuadPart), std::chrono::milliseconds(period));
    return TRUE;
}
