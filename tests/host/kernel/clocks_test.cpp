// Sleep, the tick count and the performance counter against the monotonic clock.
#include <gtest/gtest.h>
#include <time.h>

#include "host/win32.h"

namespace {

// The seconds are widened to LONGLONG before the multiply, so the product is computed in 64 bits.
// For example, 2 s and 5 ns give 2'000'000'005.
LONGLONG monotonic_ns() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return LONGLONG{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// A frequency of 1'000'000'000 means one count per nanosecond. Reading the counter between two
// monotonic reads shows that it runs on that same clock.
TEST(Clocks, PerformanceCounterCountsMonotonicNanoseconds) {
    LARGE_INTEGER frequency;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency.QuadPart, 1'000'000'000);
    LONGLONG before = monotonic_ns();
    LARGE_INTEGER count;
    ASSERT_TRUE(QueryPerformanceCounter(&count));
    LONGLONG after = monotonic_ns();
    EXPECT_GE(count.QuadPart, before);
    EXPECT_LE(count.QuadPart, after);
}

TEST(Clocks, TickCountIsMonotonicMillisecondsWrappedTo32Bits) {
    DWORD before = static_cast<DWORD>(monotonic_ns() / 1'000'000);
    DWORD tick = GetTickCount();
    DWORD after = static_cast<DWORD>(monotonic_ns() / 1'000'000);
    // The subtractions are unsigned, so a 32-bit wrap during the test still passes: with before
    // 0xFFFFFFFF, tick 0 and after 1, the check is 1 <= 2.
    EXPECT_LE(static_cast<DWORD>(tick - before), static_cast<DWORD>(after - before));
}

TEST(Clocks, SleepDoesNotReturnEarly) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    Sleep(15);
    QueryPerformanceCounter(&end);
    // At one count per nanosecond, 15 ms is 15'000'000 counts.
    EXPECT_GE(end.QuadPart - start.QuadPart, 15'000'000);
}

// The code is cleared before each call, so ERROR_INVALID_PARAMETER must come from that call.
TEST(Clocks, NullOutputsAreRefused) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
