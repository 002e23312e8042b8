// The mouse queue under load: the UI thread pushes thousands of events while the program's
// reader takes them and the control dispatch walks the same ring.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "runtime/input/event_queue.h"
#include "tests/support/headless_runtime.h"
#include "tests/support/wine.h"

namespace {

using testsupport::HeadlessRuntime;

constexpr int kEvents = 6000;
constexpr int kRowLength = 256;

// Each injected move names its own index by where it goes.
int indexof(const MouseEvent& e) {
    return e.y * kRowLength + e.x;
}

class MouseStress : public HeadlessRuntime {};

TEST_F(MouseStress, ReaderTakesEveryEventOnceInOrderWhileTheDispatchWalks) {
    SKIP_UNDER_WINE(
        "each of the thousands of pointer moves arrives on the headless display; "
        "Windows merges the moves that wait in a queue, and the window is not at "
        "the screen's origin");
    setopenmode(INIT_BORDERLESS, 0, 0);
    initgraph(kRowLength, 64, 0);
    std::atomic<bool> injected{false};
    std::thread user_input([&] {
        for (int i = 1; i <= kEvents; ++i) headless::mouse_move(i % kRowLength, i / kRowLength);
        injected.store(true);
    });
    int previous = 0;
    int taken = 0;
    auto takeall = [&] {
        for (MouseEvent e = readmouseevent(); e.kind != 0; e = readmouseevent()) {
            ASSERT_EQ(e.kind, MOUSE_MOVE);
            ASSERT_GT(indexof(e), previous) << "an event came twice or out of order";
            previous = indexof(e);
            ++taken;
        }
    };
    while (!injected.load() && !::testing::Test::HasFatalFailure()) {
        takeall();
        waitms(1);  // the controls walk the ring between reads
    }
    user_input.join();
    // A generous bound: thousands of moves on a loaded machine.
    ASSERT_TRUE(headless::wait_idle(60000));
    takeall();
    EXPECT_EQ(previous, kEvents) << "the last event was read";
    EXPECT_GE(taken, EventQueue::kSlots - 1);
    EXPECT_EQ(readmouseevent().kind, 0);
}

// The ring alone: a pushing thread against a reader that also walks it, as dispatch does.
TEST(MouseQueueStress, OwnReaderAgainstPushesAndWalks) {
    constexpr uint32_t kPushes = 200000;
    EventQueue queue;
    std::atomic<bool> done{false};
    std::thread pusher([&] {
        QueuedMessage entry = {};
        for (uint32_t i = 1; i <= kPushes; ++i) {
            entry.wparam = i;
            queue.push(entry);
        }
        done.store(true);
    });
    uint32_t previous = 0;
    uint64_t walked = 0;
    for (;;) {
        bool finished = done.load();
        QueuedMessage entry;
        while (queue.readnext(entry, true)) {
            ASSERT_GT(entry.wparam, previous);
            previous = entry.wparam;
        }
        queue.forEach([&](QueuedMessage* m) {
            m->dispatched |= 1;
            ++walked;
        });
        if (finished) break;
    }
    pusher.join();
    EXPECT_EQ(previous, kPushes);
    EXPECT_GT(walked, 0u);
    QueuedMessage none;
    EXPECT_FALSE(queue.readnext(none, false));
}

}  // namespace
