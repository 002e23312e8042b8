// Sleep, the tick count and the performance counter, all on the monotonic clock.
#include <errno.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include "host/kernel/kernel_api.h"

namespace {

constexpr LONGLONG kNanosecondsPerSecond = 1'000'000'000;

LONGLONG monotonic_nanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widening tv_sec to LONGLONG before the multiply keeps a 32-bit time_t from overflowing; 3 s
    // and 250 ns give 3,000,000,250.
    return LONGLONG{now.tv_sec} * kNanosecondsPerSecond + now.tv_nsec;
}

timespec monotonic_after(DWORD milliseconds) {
    // Milliseconds are widened before scaling, since 5,000 ms is 5,000,000,000 ns, more than 32
    // bits hold.
    LONGLONG due = monotonic_nanoseconds() + LONGLONG{milliseconds} * 1'000'000;
    return timespec{static_cast<time_t>(due / kNanosecondsPerSecond),
                    static_cast<long>(due % kNanosecondsPerSecond)};
}

}  // namespace

void WINAPI Sleep(DWORD milliseconds) {
    if (milliseconds == INFINITE) {
        for (;;) pause();
    }
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    // An absolute deadline survives interruption by signals without drifting.
    timespec due = monotonic_after(milliseconds);
    // clock_nanosleep returns its error rather than setting errno; only EINTR repeats, and any
    // other error ends the sleep early.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
    }
}

DWORD WINAPI GetTickCount() {
    // Truncation to 32 bits makes the count wrap every 2^32 ms, about 49.7 days.
    return static_cast<DWORD>(monotonic_nanoseconds() / 1'000'000);
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (count == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    count->QuadPart = monotonic_nanoseconds();
    return TRUE;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (frequency == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The counter counts nanoseconds, so a difference of two counts divided by this is seconds.
    frequency->QuadPart = kNanosecondsPerSecond;
    return TRUE;
}
