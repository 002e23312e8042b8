// Waitable timers: relative and absolute due times, re-arming, reset modes, periods, bad input.
#include <gtest/gtest.h>

#include <chrono>

#include "host/win32.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// One tick is 100 ns, so 1 ms is 10,000 ticks.
constexpr LONGLONG kTicksPerMillisecond = 10'000;  // 100 ns units
// Added to a tick count taken from the Unix epoch, this gives the platform's absolute form.
constexpr LONGLONG kUnixEpochAsTicks = 116'444'736'000'000'000;

LARGE_INTEGER relative_ms(LONGLONG ms) {
    LARGE_INTEGER due;
    // A negative due time means relative to now; for example, 20 ms gives -200,000.
    due.QuadPart = -ms * kTicksPerMillisecond;
    return due;
}

// System time ms from now, in the platform's absolute form (100 ns since 1601).
LARGE_INTEGER absolute_in_ms(LONGLONG ms) {
    // system_clock's time since its epoch, converted to 100 ns ticks with truncation. A negative
    // ms, as in the past-due test, gives a time already gone.
    auto since_epoch =
        std::chrono::duration_cast<std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>>(
            std::chrono::system_clock::now().time_since_epoch());
    LARGE_INTEGER due;
    due.QuadPart = kUnixEpochAsTicks + since_epoch.count() + ms * kTicksPerMillisecond;
    return due;
}

// Arms with no completion routine and without resume. The period is in ms, and the default 0 makes
// the timer fire once.
bool arm(HANDLE timer, LARGE_INTEGER due, LONG period = 0) {
    return SetWaitableTimer(timer, &due, period, nullptr, nullptr, FALSE) != FALSE;
}

TEST(WaitableTimers, RelativeDueTimeWakesNoEarlierThanDue) {
    for (LONGLONG ms : {1, 20}) {
        SCOPED_TRACE(ms);
        HANDLE timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
        ASSERT_NE(timer, nullptr);
        // start is taken before arming, so the measured time can only overstate how long the timer
        // took, never understate it.
        auto start = steady_clock::now();
        ASSERT_TRUE(arm(timer, relative_ms(ms)));
        EXPECT_EQ(WaitForSingleObject(timer, INFINITE), WAIT_OBJECT_0);
        EXPECT_GE(steady_clock::now() - start, milliseconds(ms));
        EXPECT_TRUE(CloseHandle(timer));
    }
}

TEST(WaitableTimers, AbsoluteDueTimeWakesNoEarlierThanDue) {
    HANDLE timer = CreateWaitableTimerW(nullptr, FALSE, nullptr);
    // The due time comes from the system clock, but the elapsed time is measured on the steady
    // clock.
    auto start = steady_clock::now();
    ASSERT_TRUE(arm(timer, absolute_in_ms(20)));
    EXPECT_EQ(WaitForSingleObject(timer, INFINITE), WAIT_OBJECT_0);
    EXPECT_GE(steady_clock::now() - start, milliseconds(20));
    EXPECT_TRUE(CloseHandle(timer));
}

TEST(WaitableTimers, DueTimeInThePastSignalsAtOnce) {
    HANDLE timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
    ASSERT_TRUE(arm(timer, absolute_in_ms(-1000)));
    // A zero timeout only polls, so the timer must already be signalled when this call is made.
    EXPECT_EQ(WaitForSingleObject(timer, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(timer));
}

TEST(WaitableTimers, UnsetTimerNeverSignals) {
    HANDLE timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
    // A timer that was never armed stays unsignalled, so a short wait must time out.
    EXPECT_EQ(WaitForSingleObject(timer, 10), WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(timer));
}

TEST(WaitableTimers, WaitTimesOutBeforeALaterDueTime) {
    HANDLE timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
    ASSERT_TRUE(arm(timer, relative_ms(10'000)));
    auto start = steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(timer, 20), WAIT_TIMEOUT);
    // The elapsed time shows the wait really lasted its full 20 ms rather than returning early.
    EXPECT_GE(steady_clock::now() - start, milliseconds(20));
    EXPECT_TRUE(CloseHandle(timer));
}

struct ResetCase {
    BOOL manual_reset;
    DWORD second_wait;
};

TEST(WaitableTimers, ManualResetStaysSignalledAutoResetIsConsumed) {
    // A manual-reset timer stays signalled, so the second, zero-timeout wait also succeeds. For an
    // auto-reset timer the first successful wait consumes the signal, so the second wait times
    // out.
    for (ResetCase c : {ResetCase{TRUE, WAIT_OBJECT_0}, ResetCase{FALSE, WAIT_TIMEOUT}}) {
        SCOPED_TRACE(c.manual_reset ? "manual reset" : "auto reset");
        HANDLE timer = CreateWaitableTimerW(nullptr, c.manual_reset, nullptr);
        ASSERT_TRUE(arm(timer, relative_ms(1)));
        EXPECT_EQ(WaitForSingleObject(timer, INFINITE), WAIT_OBJECT_0);
        EXPECT_EQ(WaitForSingleObject(timer, 0), c.second_wait);
        EXPECT_TRUE(CloseHandle(timer));
    }
}

TEST(WaitableTimers, ReArmingClearsTheSignal) {
    HANDLE timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
    ASSERT_TRUE(arm(timer, relative_ms(1)));
    ASSERT_EQ(WaitForSingleObject(timer, INFINITE), WAIT_OBJECT_0);
    // Re-arming a signalled manual-reset timer makes it unsignalled again, although it would
    // otherwise stay signalled.
    ASSERT_TRUE(arm(timer, relative_ms(10'000)));
    EXPECT_EQ(WaitForSingleObject(timer, 0), WAIT_TIMEOUT);
    ASSERT_TRUE(arm(timer, relative_ms(5)));
    EXPECT_EQ(WaitForSingleObject(timer, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(timer));
}

TEST(WaitableTimers, PeriodicTimerSignalsAgainEachPeriod) {
    HANDLE timer = CreateWaitableTimerW(nullptr, FALSE, nullptr);
    auto start = steady_clock::now();
    // Due after 5 ms, then every 10 ms. The timer is auto-reset, so each wait consumes one signal,
    // and the third signal comes at 5 + 2 * 10 = 25 ms at the earliest.
    ASSERT_TRUE(arm(timer, relative_ms(5), 10));
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_EQ(WaitForSingleObject(timer, INFINITE), WAIT_OBJECT_0);
    EXPECT_GE(steady_clock::now() - start, milliseconds(5 + 2 * 10));
    EXPECT_TRUE(CloseHandle(timer));
}

TEST(WaitableTimers, BadArgumentsAreRefused) {
    HANDLE timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    LARGE_INTEGER due = relative_ms(1);
    // Only its address is used, as a non-null completion routine pointer.
    int routine = 0;
    struct Case {
        HANDLE handle;
        const LARGE_INTEGER* due;
        LONG period;
        void* routine;
        DWORD error;
    };
    // The rows are: a null handle, an event instead of a timer, a null due time, a negative
    // period, and a completion routine. Each must return FALSE with its error.
    for (Case c : {Case{nullptr, &due, 0, nullptr, ERROR_INVALID_HANDLE},
                   Case{event, &due, 0, nullptr, ERROR_INVALID_HANDLE},
                   Case{timer, nullptr, 0, nullptr, ERROR_INVALID_PARAMETER},
                   Case{timer, &due, -1, nullptr, ERROR_INVALID_PARAMETER},
                   Case{timer, &due, 0, &routine, ERROR_INVALID_PARAMETER}}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(SetWaitableTimer(c.handle, c.due, c.period, c.routine, nullptr, FALSE));
        EXPECT_EQ(GetLastError(), c.error);
    }
    // None of the refused calls armed the timer, so it is still unsignalled after 10 ms.
    EXPECT_EQ(WaitForSingleObject(timer, 10), WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(event));
    EXPECT_TRUE(CloseHandle(timer));
}

}  // namespace
