// Events: manual and auto reset, initial state, time-outs, wake-ups across threads, bad handles.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "host/win32.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// manual_reset is passed to CreateEventW; second_wait is what a second zero-timeout wait returns
// after a single SetEvent.
struct ResetCase {
    BOOL manual_reset;
    DWORD second_wait;
};

TEST(Events, SetEventSignalsUntilResetOrOneWait) {
    // A manual-reset event stays signalled, so the second wait succeeds. An auto-reset event is
    // consumed by the first wait, so the second one times out.
    for (ResetCase c : {ResetCase{TRUE, WAIT_OBJECT_0}, ResetCase{FALSE, WAIT_TIMEOUT}}) {
        SCOPED_TRACE(c.manual_reset ? "manual reset" : "auto reset");
        HANDLE event = CreateEventW(nullptr, c.manual_reset, FALSE, nullptr);
        ASSERT_NE(event, nullptr);
        // A time-out of 0 polls the state without blocking.
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
        EXPECT_TRUE(SetEvent(event));
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
        EXPECT_EQ(WaitForSingleObject(event, 0), c.second_wait);
        EXPECT_TRUE(CloseHandle(event));
    }
}

TEST(Events, InitialStateAndResetEvent) {
    // A manual-reset event created already signalled.
    HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(event));
}

TEST(Events, TimeOutDoesNotReturnEarly) {
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    auto start = steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(event, 30), WAIT_TIMEOUT);
    // Elapsed time is measured on steady_clock, which does not depend on the host's own clocks.
    EXPECT_GE(steady_clock::now() - start, milliseconds(30));
    EXPECT_TRUE(CloseHandle(event));
}

TEST(Events, SetEventWakesAnInfiniteWaitOnAnotherThread) {
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    DWORD result = WAIT_FAILED;
    std::thread waiter([&] { result = WaitForSingleObject(event, INFINITE); });
    // The sleep makes it likely that the waiter is already blocked. An auto-reset event stays set
    // until a wait consumes it, so the result is the same if it is not.
    Sleep(20);
    EXPECT_TRUE(SetEvent(event));
    waiter.join();
    EXPECT_EQ(result, WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(event));
}

// Two waiters share one auto-reset event. After the first SetEvent the test spins until one is
// released, then gives the other 30 ms to show it stays blocked. The second SetEvent frees it so
// both joins return.
TEST(Events, AutoResetReleasesOneWaiterPerSet) {
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i) {
        waiters.emplace_back([&] {
            WaitForSingleObject(event, INFINITE);
            ++released;
        });
    }
    Sleep(20);
    EXPECT_TRUE(SetEvent(event));
    while (released == 0) Sleep(1);
    Sleep(30);
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(SetEvent(event));
    for (std::thread& waiter : waiters) waiter.join();
    EXPECT_EQ(released, 2);
    EXPECT_TRUE(CloseHandle(event));
}

// Closing the handle mid-wait must neither wake nor fail the waiter: it still runs its full 500 ms
// and reports WAIT_TIMEOUT.
TEST(Events, HandleClosedDuringAWaitLeavesTheWaiterUnharmed) {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD result = WAIT_FAILED;
    std::atomic<bool> started{false};
    std::thread waiter([&] {
        started = true;
        result = WaitForSingleObject(event, 500);
    });
    // A loaded machine may start the waiter late: close only once it is well into its wait.
    while (!started) Sleep(1);
    Sleep(50);
    EXPECT_TRUE(CloseHandle(event));
    waiter.join();
    EXPECT_EQ(result, WAIT_TIMEOUT);
}

TEST(Events, BadHandlesAreRefused) {
    // The timer exists first, so it cannot take over the closed event's address.
    HANDLE timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
    HANDLE closed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(CloseHandle(closed));
    int not_a_handle = 0;
    // A null handle, a pointer that was never a handle and a closed handle are each refused by the
    // wait.
    for (HANDLE handle : {HANDLE{nullptr}, HANDLE{&not_a_handle}, closed}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
    // The timer is a live handle but not an event, so SetEvent and ResetEvent refuse it just like
    // null and closed handles.
    for (HANDLE handle : {HANDLE{nullptr}, closed, timer}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(SetEvent(handle));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(ResetEvent(handle));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
    EXPECT_TRUE(CloseHandle(timer));
}

// Named objects are refused for both events and waitable timers.
TEST(Events, NamedEventsAreRefused) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateEventW(nullptr, TRUE, FALSE, L"shared"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateWaitableTimerW(nullptr, TRUE, L"shared"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
