// Threads: suspended start, identifiers, stack size, affinity and handle checks.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <bit>
#include <thread>

#include "host/win32.h"

namespace {

// Filled in by the started thread and read by the test. The fields are atomic because two threads
// touch them. The event is manual-reset, so once it is set every later wait returns at once. Each
// test waits on done before the record is destroyed, so the thread's SetEvent never reaches a
// closed handle.
struct StartRecord {
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> ran{false};
    std::atomic<DWORD> id{0};
    std::atomic<int> cpu{-1};
    ~StartRecord() { CloseHandle(done); }
};

DWORD WINAPI record_start(LPVOID parameter) {
    auto* record = static_cast<StartRecord*>(parameter);
    record->id = GetCurrentThreadId();
    // cpu stays -1 until the thread reports the processor it ran on; the affinity tests compare it
    // with the pinned processor.
    record->cpu = sched_getcpu();
    record->ran = true;
    // The event is set last, so every field is already written when a waiter wakes.
    SetEvent(record->done);
    return 0;
}

// Turns the calling thread's CPU set into an affinity mask, keeping only processors below the
// mask's bit width. For example, CPUs 0 to 3 allowed gives 0xF.
DWORD_PTR allowed_processors() {
    cpu_set_t set;
    sched_getaffinity(0, sizeof set, &set);
    DWORD_PTR mask = 0;
    for (unsigned cpu = 0; cpu < sizeof(DWORD_PTR) * 8; ++cpu) {
        if (CPU_ISSET(cpu, &set)) mask |= DWORD_PTR{1} << cpu;
    }
    return mask;
}

TEST(Threads, SuspendedThreadRunsOnlyAfterResume) {
    StartRecord record;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, record_start, &record, CREATE_SUSPENDED, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());

    // A 50 ms wait that must time out shows the suspended thread has not started.
    EXPECT_EQ(WaitForSingleObject(record.done, 50), WAIT_TIMEOUT);
    EXPECT_FALSE(record.ran);

    // ResumeThread returns the previous suspend count: 1 for a thread created suspended, and 0
    // once the thread is running.
    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(record.done, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(record.ran);
    EXPECT_EQ(record.id, id);
    EXPECT_EQ(ResumeThread(thread), 0u);
    EXPECT_TRUE(CloseHandle(thread));
}

TEST(Threads, UnsuspendedThreadRunsWithoutIdentifierOutParameter) {
    StartRecord record;
    HANDLE thread = CreateThread(nullptr, 0, record_start, &record, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(record.done, INFINITE), WAIT_OBJECT_0);
    // A thread created without CREATE_SUSPENDED has a suspend count of 0, so resuming it changes
    // nothing and returns 0.
    EXPECT_EQ(ResumeThread(thread), 0u);
    EXPECT_TRUE(CloseHandle(thread));
}

TEST(Threads, ClosingTheHandleLeavesTheThreadRunning) {
    StartRecord record;
    HANDLE thread = CreateThread(nullptr, 0, record_start, &record, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(ResumeThread(thread), 1u);
    // The handle is closed before the thread is known to have run; the wait that follows proves it
    // still ran to its end.
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_EQ(WaitForSingleObject(record.done, INFINITE), WAIT_OBJECT_0);
}

struct DeepStack {
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> ends_touched{0};
    ~DeepStack() { CloseHandle(done); }
};

// Touches both ends of a frame larger than a default thread stack.
DWORD WINAPI use_deep_stack(LPVOID parameter) {
    // A 16 MiB array on the thread's own stack. volatile keeps the compiler from dropping the
    // writes or the read-back, so ends_touched is 1 + 2 = 3 only if both ends were really written.
    volatile char frame[16 << 20];
    frame[0] = 1;
    frame[sizeof frame - 1] = 2;
    auto* deep = static_cast<DeepStack*>(parameter);
    deep->ends_touched = frame[0] + frame[sizeof frame - 1];
    SetEvent(deep->done);
    return 0;
}

TEST(Threads, RequestedStackSizeIsGranted) {
    DeepStack deep;
    // 64 << 20 is 64 MiB, four times the frame.
    HANDLE thread = CreateThread(nullptr, 64 << 20, use_deep_stack, &deep, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(deep.done, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(deep.ends_touched, 3);
    EXPECT_TRUE(CloseHandle(thread));
}

TEST(Threads, BadHandlesAreRefused) {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    StartRecord record;
    // The handle is closed at once and becomes a stale handle in the loop. The thread itself still
    // runs and sets record.done, which is awaited at the end so that record outlives it.
    HANDLE closed = CreateThread(nullptr, 0, record_start, &record, 0, nullptr);
    EXPECT_TRUE(CloseHandle(closed));
    int not_a_handle = 0;
    // Four kinds of bad handle: null, a pointer to an int, a handle of another kind (an event),
    // and a closed thread handle. Each must make ResumeThread return (DWORD)-1 and
    // SetThreadAffinityMask return 0, both with ERROR_INVALID_HANDLE.
    for (HANDLE handle : {HANDLE{nullptr}, HANDLE{&not_a_handle}, event, closed}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(ResumeThread(handle), static_cast<DWORD>(-1));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(SetThreadAffinityMask(handle, 1), 0u);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
    EXPECT_EQ(WaitForSingleObject(record.done, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(event));
}

TEST(Threads, CreateThreadWithoutRoutineIsRefused) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(CloseHandle, SecondCloseAndForeignHandlesAreRefused) {
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ASSERT_TRUE(CloseHandle(event));
    int not_a_handle = 0;
    for (HANDLE handle : {event, HANDLE{nullptr}, HANDLE{&not_a_handle}}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(CloseHandle(handle));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
    // CloseHandle accepts the current-thread handle, and this call must succeed.
    EXPECT_TRUE(CloseHandle(GetCurrentThread()));
}

TEST(CurrentThread, IdentifierDiffersBetweenThreadsAndIsStable) {
    DWORD mine = GetCurrentThreadId();
    EXPECT_EQ(GetCurrentThreadId(), mine);
    DWORD other = 0;
    // other is written by the new thread; join orders that write before the reads below.
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, mine);
    EXPECT_EQ(GetCurrentThread(), GetCurrentThread());
}

TEST(ThreadAffinity, EmptyMaskIsRefused) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), 0), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(ThreadAffinity, MaskOfAbsentProcessorsIsRefused) {
    // The highest bit of the mask, for example bit 63 when DWORD_PTR is 64 bits wide.
    DWORD_PTR top = DWORD_PTR{1} << (sizeof(DWORD_PTR) * 8 - 1);
    // If that processor is allowed, the mask would not name an absent processor, so the test does
    // not apply.
    if ((allowed_processors() & top) != 0) GTEST_SKIP() << "every mask bit names a processor";
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), top), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// Runs on its own thread so that the pinning ends with it.
TEST(ThreadAffinity, PinsTheCurrentThreadAndReturnsThePreviousMask) {
    std::thread([] {
        DWORD_PTR original = allowed_processors();
        ASSERT_NE(original, 0u);
        // For example, original 0b1100 gives lowest 2 and single 0b100. Each SetThreadAffinityMask
        // call returns the mask in force before it, so restoring returns single.
        int lowest = std::countr_zero(original);
        DWORD_PTR single = DWORD_PTR{1} << lowest;
        EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), single), original);
        // Pinning the calling thread takes effect at once, so the very next sched_getcpu must
        // report that processor.
        EXPECT_EQ(sched_getcpu(), lowest);
        EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), original), single);
    }).join();
}

TEST(ThreadAffinity, PinsASuspendedThreadBeforeItRuns) {
    DWORD_PTR original = allowed_processors();
    // bit_width is one past the highest set bit: 0b1100 gives 4, so highest is 3.
    int highest = std::bit_width(original) - 1;
    StartRecord record;
    HANDLE thread = CreateThread(nullptr, 0, record_start, &record, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    // The mask is set while the thread is suspended and before its routine runs, so record.cpu
    // shows whether the pin held from the thread's first instruction.
    EXPECT_EQ(SetThreadAffinityMask(thread, DWORD_PTR{1} << highest), original);
    ASSERT_EQ(ResumeThread(thread), 1u);
    ASSERT_EQ(WaitForSingleObject(record.done, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(record.cpu, highest);
    EXPECT_TRUE(CloseHandle(thread));
}

}  // namespace
