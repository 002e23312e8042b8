// The mouse as a user moves and clicks it: button words, capture while a button is held, the
// release-position rule for moves and the wheel's client position.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/input/event_queue.h"
#include "tests/support/headless_runtime.h"
#include "tests/support/wine.h"

namespace {

using testsupport::HeadlessRuntime;

// Every test gets a borderless window whose client area starts at (100, 50). The helpers turn
// client positions into screen positions, then wait until the window has taken the input.
class Mouse : public HeadlessRuntime {
protected:
    void SetUp() override {
        HeadlessRuntime::SetUp();
        setopenmode(0x001, 100, 50);  // borderless: the client starts at (100, 50)
        initgraph(320, 240, 0);
        s_ = windowstate();
    }

    // Copies the queued mouse entries through a walk, which leaves them all in the queue.
    std::vector<QueuedMessage> queued() {
        std::vector<QueuedMessage> all;
        zorcontext->mouse_queue->forEach([&](QueuedMessage* m) { all.push_back(*m); });
        return all;
    }

    void button(int which, bool down, int x, int y) {
        headless::mouse_button(which, down, s_.client.left + x, s_.client.top + y);
        ASSERT_TRUE(headless::wait_idle());
    }
    void move(int x, int y) {
        headless::mouse_move(s_.client.left + x, s_.client.top + y);
        ASSERT_TRUE(headless::wait_idle());
    }

    headless::WindowState s_;
};

TEST_F(Mouse, ButtonWordsAndCaptureAcrossTwoButtons) {
    button(0, true, 10, 10);
    EXPECT_TRUE(windowstate().mouse_captured);
    button(1, true, 10, 10);
    button(0, false, 10, 10);
    EXPECT_TRUE(windowstate().mouse_captured) << "the right button still holds the capture";
    button(1, false, 10, 10);
    EXPECT_FALSE(windowstate().mouse_captured);
    std::vector<QueuedMessage> q = queued();
    std::vector<uint32_t> messages;
    std::vector<uint32_t> buttons;
    for (const QueuedMessage& m : q) {
        // Moves are skipped because only the button messages and their words are compared.
        if (m.message == WM_MOUSEMOVE) continue;
        messages.push_back(m.message);
        buttons.push_back(m.buttons);
        EXPECT_EQ(m.hwnd, window());
    }
    EXPECT_EQ(messages, (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONUP,
                                               WM_RBUTTONUP}));
    // buttons holds the state after each message, with left as 1 and right as 2: left down 1,
    // right down 1|2 = 3, left up 2, right up 0.
    EXPECT_EQ(buttons, (std::vector<uint32_t>{1, 3, 2, 0}));
    EXPECT_EQ(zorcontext->key_state[VK_LBUTTON].load(), 0);
    EXPECT_EQ(zorcontext->key_state[VK_RBUTTON].load(), 0);
}

TEST_F(Mouse, DragOutsideTheWindowGivesNegativePositions) {
    button(0, true, 10, 10);
    move(-20, -5);
    std::vector<QueuedMessage> q = queued();
    ASSERT_FALSE(q.empty());
    const QueuedMessage& last = q.back();
    EXPECT_EQ(last.message, WM_MOUSEMOVE);
    // lparam packs x and y as 16-bit words, so casting each to int16_t recovers the negative
    // positions the capture allows outside the client area.
    EXPECT_EQ(static_cast<int16_t>(last.lparam & 0xFFFF), -20);
    EXPECT_EQ(static_cast<int16_t>((last.lparam >> 16) & 0xFFFF), -5);
    EXPECT_EQ(last.buttons, 1u);
    // Releasing the button ends the capture before the next test.
    button(0, false, -20, -5);
}

TEST_F(Mouse, MoveToTheReleasePositionIsNotQueued) {
    // The release position starts at (0, 0), so a move there is not queued.
    move(0, 0);
    EXPECT_TRUE(queued().empty()) << "the release position starts at (0, 0)";
    button(0, true, 30, 40);
    button(0, false, 30, 40);
    size_t before = queued().size();
    // After the release at (30, 40), the move to (31, 40) is queued as lparam (40 << 16) | 31. The
    // move back to (30, 40) matches the release position and is dropped.
    move(31, 40);
    move(30, 40);
    std::vector<QueuedMessage> q = queued();
    ASSERT_EQ(q.size(), before + 1) << "only the move one pixel away";
    EXPECT_EQ(q.back().lparam, (40 << 16) | 31);
    EXPECT_EQ(zorcontext->release_x.load(), 30);
    EXPECT_EQ(zorcontext->release_y.load(), 40);
}

TEST_F(Mouse, WheelIsQueuedAtItsClientPosition) {
    SKIP_UNDER_WINE("under Wine the window frame is the X window manager's, whose events never "
                    "reach the program; on Windows the frame is the window's own");
    headless::mouse_wheel(120, s_.client.left - 5, s_.client.top + 20);
    ASSERT_TRUE(headless::wait_idle());
    std::vector<QueuedMessage> q = queued();
    ASSERT_FALSE(q.empty());
    const QueuedMessage& wheel = q.back();
    EXPECT_EQ(wheel.message, WM_MOUSEWHEEL);
    // The wheel is turned 5 pixels left of the client area. The queued lparam holds client x -5 as
    // the 16-bit word 0xFFFB and y 20 in the high word.
    EXPECT_EQ(static_cast<uint32_t>(wheel.lparam), (20u << 16) | 0xFFFBu);
    // The delta sits in the high word of wparam, signed.
    EXPECT_EQ(static_cast<int16_t>(wheel.wparam >> 16), 120) << "the delta as received";
}

TEST_F(Mouse, DoubleClickArrivesAsASecondPress) {
    button(0, true, 5, 5);
    button(0, false, 5, 5);
    button(0, true, 5, 5);
    button(0, false, 5, 5);
    int presses = 0;
    for (const QueuedMessage& m : queued()) {
        EXPECT_NE(m.message, WM_LBUTTONDBLCLK) << "the graph window's class has no CS_DBLCLKS";
        // A second click within the double-click time is queued as a plain second WM_LBUTTONDOWN.
        presses += m.message == WM_LBUTTONDOWN;
    }
    EXPECT_EQ(presses, 2);
}

}  // namespace
