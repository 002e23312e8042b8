// Critical sections: re-entry by the owner, exclusion of other threads, inert after delete.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "host/win32.h"

namespace {

// The owner enters three times, so the other thread may only get in after the third leave. The 30
// ms sleeps give it time to try. After two leaves the depth is still 1, so it must still be
// waiting.
TEST(CriticalSection, OwnerReentersAndOthersWaitForTheLastLeave) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    for (int depth = 0; depth < 3; ++depth) EnterCriticalSection(&section);

    std::atomic<bool> entered{false};
    std::thread other([&] {
        EnterCriticalSection(&section);
        entered = true;
        LeaveCriticalSection(&section);
    });
    Sleep(30);
    EXPECT_FALSE(entered);
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    Sleep(30);
    EXPECT_FALSE(entered);
    LeaveCriticalSection(&section);
    other.join();
    EXPECT_TRUE(entered);
    DeleteCriticalSection(&section);
}

TEST(CriticalSection, ExcludesOtherThreadsFromNestedUpdates) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    long counter = 0;  // deliberately not atomic: only the section protects it
    constexpr int kRounds = 100000;
    // Each round enters twice, so re-entry is tested while the other thread contends. The read and
    // the write are separate steps, so any lost update would leave the total below 200000.
    auto add = [&] {
        for (int i = 0; i < kRounds; ++i) {
            EnterCriticalSection(&section);
            EnterCriticalSection(&section);
            long seen = counter;
            counter = seen + 1;
            LeaveCriticalSection(&section);
            LeaveCriticalSection(&section);
        }
    };
    std::thread first(add);
    std::thread second(add);
    first.join();
    second.join();
    EXPECT_EQ(counter, 2L * kRounds);
    DeleteCriticalSection(&section);
}

// Deleting clears impl. Entering and leaving a deleted section return without blocking, and a
// second delete leaves impl null.
TEST(CriticalSection, DeletedSectionIsInert) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EXPECT_NE(section.impl, nullptr);
    DeleteCriticalSection(&section);
    EXPECT_EQ(section.impl, nullptr);
    EnterCriticalSection(&section);
    LeaveCriticalSection(&section);
    DeleteCriticalSection(&section);
    EXPECT_EQ(section.impl, nullptr);
}

}  // namespace
