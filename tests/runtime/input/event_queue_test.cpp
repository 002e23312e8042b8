// The input ring: capacity and the drop of the oldest, pop/unpop, walks across the wrap and the
// re-entrant lock.
#include "runtime/input/event_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Every test entry is a key-down whose wparam carries n, so the tests can follow entries through
// the ring by wparam alone.
QueuedMessage entry(uint32_t n) {
    QueuedMessage m = {};
    m.message = WM_KEYDOWN;
    m.wparam = n;
    return m;
}

// Records wparams in the order forEach visits them; the tests below expect that order to be oldest
// first, head to tail.
std::vector<uint32_t> walk(EventQueue& queue) {
    std::vector<uint32_t> seen;
    queue.forEach([&](QueuedMessage* m) { seen.push_back(m->wparam); });
    return seen;
}

// Adding kSlots before the modulo keeps the count non-negative once tail has wrapped below head:
// head 1020 and tail 6 give (6 - 1020 + 1024) % 1024 = 10.
int held(const EventQueue& queue) {
    return (queue.tail - queue.head + EventQueue::kSlots) % EventQueue::kSlots;
}

TEST(EventQueue, NewQueueIsEmpty) {
    EventQueue queue;
    QueuedMessage out;
    EXPECT_EQ(queue.head, 0);
    EXPECT_EQ(queue.tail, 0);
    EXPECT_FALSE(queue.pop(out));
    EXPECT_TRUE(walk(queue).empty());
}

// The ring keeps one fewer entry than it has slots, so the 1024th push drops entry 0. Popping 1
// leaves 1022; push 5000 fills it back to 1023; push 5001 then drops 2, so 3 is oldest and 5001
// newest.
TEST(EventQueue, FullRingDropsTheOldest) {
    EventQueue queue;
    for (uint32_t i = 0; i < 1024; ++i) queue.push(entry(i));
    EXPECT_EQ(held(queue), 1023);
    QueuedMessage out;
    ASSERT_TRUE(queue.pop(out));
    EXPECT_EQ(out.wparam, 1u) << "the first entry pushed is gone, the second is the oldest";
    queue.push(entry(5000));
    queue.push(entry(5001));
    std::vector<uint32_t> seen = walk(queue);
    ASSERT_EQ(seen.size(), 1023u);
    EXPECT_EQ(seen.front(), 3u);
    EXPECT_EQ(seen.back(), 5001u);
}

// A failed pop returns false and writes nothing to out, while last_popped still holds a copy of
// the last entry a pop did return.
TEST(EventQueue, PopOnEmptyLeavesLastPopped) {
    EventQueue queue;
    queue.push(entry(7));
    QueuedMessage out;
    ASSERT_TRUE(queue.pop(out));
    out.wparam = 99;
    EXPECT_FALSE(queue.pop(out));
    EXPECT_EQ(out.wparam, 99u) << "out is untouched by a failed pop";
    EXPECT_EQ(queue.last_popped.wparam, 7u);
}

// Pushes write at tail and leave the popped slot alone, so unpop brings 1 back in front of 2, 3
// and 4.
TEST(EventQueue, UnpopReturnsTheSameEntryDespiteLaterPushes) {
    EventQueue queue;
    queue.push(entry(1));
    queue.push(entry(2));
    QueuedMessage out;
    ASSERT_TRUE(queue.pop(out));
    queue.push(entry(3));
    queue.push(entry(4));
    queue.unpop();
    ASSERT_TRUE(queue.pop(out));
    EXPECT_EQ(out.wparam, 1u);
    EXPECT_EQ(walk(queue), (std::vector<uint32_t>{2, 3, 4}));
}

// After entry 0 is popped, the 1023rd push lands in the slot entry 0 had left. unpop then has
// nothing to restore, so the count stays at capacity.
TEST(EventQueue, UnpopAfterTheRingFilledLosesTheEntry) {
    EventQueue queue;
    queue.push(entry(0));
    QueuedMessage out;
    ASSERT_TRUE(queue.pop(out));
    for (uint32_t i = 1; i <= 1023; ++i) queue.push(entry(i));
    ASSERT_EQ(held(queue), 1023);
    queue.unpop();
    EXPECT_EQ(held(queue), 1023);
    ASSERT_TRUE(queue.pop(out));
    EXPECT_EQ(out.wparam, 1u) << "the oldest remaining entry, not the lost one";
}

// 1020 pushes and pops move head and tail to slot 1020. The ten pushes then put 100 through 103 in
// slots 1020 to 1023 and 104 through 109 in slots 0 to 5.
TEST(EventQueue, WalksAcrossTheWrapOldestFirst) {
    EventQueue queue;
    QueuedMessage out;
    for (uint32_t i = 0; i < 1020; ++i) queue.push(entry(i));
    for (int i = 0; i < 1020; ++i) queue.pop(out);
    for (uint32_t i = 0; i < 10; ++i) queue.push(entry(100 + i));
    ASSERT_LT(queue.tail, queue.head) << "the entries straddle slot 1023";
    EXPECT_EQ(walk(queue), (std::vector<uint32_t>{100, 101, 102, 103, 104, 105, 106, 107, 108, 109}));
    EXPECT_EQ(walk(queue).size(), 10u) << "a walk removes nothing";
    // Stepping back across the wrap.
    for (int i = 0; i < 5; ++i) queue.pop(out);
    // Five pops leave head at slot 1. unpop steps it back across the wrap to slot 0, which still
    // holds 104.
    queue.unpop();
    ASSERT_TRUE(queue.pop(out));
    EXPECT_EQ(out.wparam, 104u);
}

// forEach hands the callback pointers into the ring itself, so a write through one is seen by the
// next walk.
TEST(EventQueue, WalkMayChangeEntriesInPlace) {
    EventQueue queue;
    queue.push(entry(1));
    queue.push(entry(2));
    queue.forEach([](QueuedMessage* m) { m->dispatched |= 1; });
    std::vector<uint32_t> marks;
    queue.forEach([&](QueuedMessage* m) { marks.push_back(m->dispatched); });
    EXPECT_EQ(marks, (std::vector<uint32_t>{1, 1}));
}

// The lock is re-entrant, so the callback can pop and push on the same thread. The callback ran
// exactly twice, because a third run would have popped a 9; so entries pushed during a walk are
// not visited by it.
TEST(EventQueue, CallbackMayUseTheSameQueueOnItsThread) {
    EventQueue queue;
    queue.push(entry(1));
    queue.push(entry(2));
    std::vector<uint32_t> popped;
    queue.forEach([&](QueuedMessage*) {
        QueuedMessage out;
        if (queue.pop(out)) popped.push_back(out.wparam);
        queue.push(entry(9));
    });
    EXPECT_EQ(popped, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(walk(queue), (std::vector<uint32_t>{9, 9}));
}

TEST(EventQueue, PushFromAnotherThreadWaitsForTheWalk) {
    EventQueue queue;
    queue.push(entry(1));
    std::atomic<bool> pushed{false};
    std::vector<uint32_t> seen_during_walk;
    queue.forEach([&](QueuedMessage*) {
        std::thread pusher([&] {
            queue.push(entry(2));
            pushed = true;
        });
        // Gives the pusher time to reach push while this walk still holds the lock.
        Sleep(50);
        seen_during_walk.push_back(pushed ? 1 : 0);
        // Joining here would wait for a thread that is itself waiting for the lock this walk
        // holds, so the thread is detached and the test polls pushed afterwards.
        pusher.detach();
    });
    while (!pushed) Sleep(1);
    EXPECT_EQ(seen_during_walk, (std::vector<uint32_t>{0})) << "the push waited for the lock";
    EXPECT_EQ(walk(queue), (std::vector<uint32_t>{1, 2}));
}

TEST(EventQueue, ManyPushesAndPopsAcrossThreadsLoseNothingBelowCapacity) {
    EventQueue queue;
    constexpr uint32_t kCount = 20000;
    std::atomic<uint32_t> consumed{0};
    std::thread pusher([&] {
        // Before each push the pusher waits until it is at most 900 entries ahead of what was
        // consumed. That keeps the ring below the 1023 entries it holds, so nothing is dropped and
        // every index must arrive.
        for (uint32_t i = 0; i < kCount; ++i) {
            while (i - consumed.load() > 900) std::this_thread::yield();
            queue.push(entry(i));
        }
    });
    uint32_t expected = 0;
    QueuedMessage out;
    while (expected < kCount) {
        if (queue.pop(out)) {
            ASSERT_EQ(out.wparam, expected);
            // Published only after the pop, so the pusher's gap check never counts an entry that
            // is still held in the ring.
            consumed = ++expected;
        }
    }
    pusher.join();
}

}  // namespace
