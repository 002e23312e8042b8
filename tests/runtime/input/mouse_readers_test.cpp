// The program's own mouse readers: every event once and in order, whether or not the controls
// were handed the queue, in page coordinates under a window view, and the pointer and buttons
// as the window last saw them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "runtime/input/event_queue.h"
#include "tests/support/headless_runtime.h"
#include "tests/support/wine.h"

namespace {

using testsupport::HeadlessRuntime;

struct Expected {
    int kind;
    uint32_t button;
    int x;
    int y;
    uint32_t buttons;
    int wheel;
};

class MouseReaders : public HeadlessRuntime {
  protected:
    void SetUp() override {
        HeadlessRuntime::SetUp();
        // A window shown under the pointer gets a move from a real system: keep it away.
        headless::mouse_move(0, 0);
        setopenmode(INIT_BORDERLESS, 100, 50);  // the client starts at (100, 50)
        initgraph(320, 240, 0);
        s_ = windowstate();
    }

    // Buttons and the wheel act where the pointer is, so a real mouse moves there first.
    void button(int which, bool down, int x, int y) {
        pointat(x, y);
        headless::mouse_button(which, down, s_.client.left + x, s_.client.top + y);
        ASSERT_TRUE(headless::wait_idle());
    }
    void move(int x, int y) {
        headless::mouse_move(s_.client.left + x, s_.client.top + y);
        pointer_ = {x, y};
        ASSERT_TRUE(headless::wait_idle());
    }
    void wheel(int delta, int x, int y) {
        pointat(x, y);
        headless::mouse_wheel(delta, s_.client.left + x, s_.client.top + y);
        ASSERT_TRUE(headless::wait_idle());
    }
    void pointat(int x, int y) {
        if (pointer_.x != x || pointer_.y != y) move(x, y);
    }

    // One of each kind, all three buttons, and a double click of the left one.
    void injecteverykind() {
        move(10, 12);
        button(0, true, 10, 12);
        move(15, 12);
        button(0, false, 15, 12);
        button(1, true, 40, 30);
        button(1, false, 40, 30);
        button(2, true, 50, 35);
        button(2, false, 50, 35);
        wheel(120, 60, 40);
        wheel(-240, 60, 40);
        button(0, true, 100, 100);
        button(0, false, 100, 100);
        button(0, true, 101, 100);
        button(0, false, 101, 100);
    }

    static std::vector<Expected> everykind() {
        return {
            {MOUSE_MOVE, 0, 10, 12, 0, 0},
            {MOUSE_PRESS, MOUSE_LEFT, 10, 12, MOUSE_LEFT, 0},
            {MOUSE_MOVE, 0, 15, 12, MOUSE_LEFT, 0},
            {MOUSE_RELEASE, MOUSE_LEFT, 15, 12, 0, 0},
            {MOUSE_MOVE, 0, 40, 30, 0, 0},
            {MOUSE_PRESS, MOUSE_RIGHT, 40, 30, MOUSE_RIGHT, 0},
            {MOUSE_RELEASE, MOUSE_RIGHT, 40, 30, 0, 0},
            {MOUSE_MOVE, 0, 50, 35, 0, 0},
            {MOUSE_PRESS, MOUSE_MIDDLE, 50, 35, MOUSE_MIDDLE, 0},
            {MOUSE_RELEASE, MOUSE_MIDDLE, 50, 35, 0, 0},
            {MOUSE_MOVE, 0, 60, 40, 0, 0},
            {MOUSE_WHEEL, 0, 60, 40, 0, 120},
            {MOUSE_WHEEL, 0, 60, 40, 0, -240},
            {MOUSE_MOVE, 0, 100, 100, 0, 0},
            {MOUSE_PRESS, MOUSE_LEFT, 100, 100, MOUSE_LEFT, 0},
            {MOUSE_RELEASE, MOUSE_LEFT, 100, 100, 0, 0},
            {MOUSE_MOVE, 0, 101, 100, 0, 0},
            {MOUSE_DOUBLECLICK, MOUSE_LEFT, 101, 100, MOUSE_LEFT, 0},
            {MOUSE_RELEASE, MOUSE_LEFT, 101, 100, 0, 0},
        };
    }

    // Reads until the empty record, checking that a look shows what the read then takes.
    static std::vector<MouseEvent> readall() {
        std::vector<MouseEvent> events;
        for (;;) {
            MouseEvent looked = peekmouseevent();
            MouseEvent taken = readmouseevent();
            EXPECT_EQ(looked.kind, taken.kind);
            EXPECT_EQ(looked.x, taken.x);
            if (taken.kind == 0) return events;
            events.push_back(taken);
        }
    }

    static void expectevents(const std::vector<MouseEvent>& got, std::vector<Expected> want, int dx,
                             int dy) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE("event " + std::to_string(i));
            EXPECT_EQ(got[i].kind, want[i].kind);
            EXPECT_EQ(got[i].button, want[i].button);
            EXPECT_EQ(got[i].x, want[i].x + dx);
            EXPECT_EQ(got[i].y, want[i].y + dy);
            EXPECT_EQ(got[i].buttons, want[i].buttons);
            EXPECT_EQ(got[i].wheel, want[i].wheel);
        }
    }

    static int dispatchedcount() {
        int marked = 0;
        zorcontext->mouse_queue->forEach([&](QueuedMessage* m) { marked += m->dispatched & 1; });
        return marked;
    }

    headless::WindowState s_;
    POINT pointer_ = {-1, -1};
};

TEST_F(MouseReaders, EveryKindOnceInArrivalOrder) {
    EXPECT_EQ(readmouseevent().kind, 0) << "nothing happened yet";
    injecteverykind();
    expectevents(readall(), everykind(), 0, 0);
    EXPECT_EQ(readmouseevent().kind, 0) << "each event is read once";
    EXPECT_EQ(peekmouseevent().kind, 0);
}

TEST_F(MouseReaders, ControlsAndReaderEachSeeEveryEvent) {
    injecteverykind();
    waitms(1);  // hands the queue to the controls
    const int total = static_cast<int>(everykind().size());
    EXPECT_EQ(dispatchedcount(), total);
    expectevents(readall(), everykind(), 0, 0);

    // The other way round: read first, and the controls still get the events.
    move(20, 20);
    button(1, true, 20, 20);
    ASSERT_EQ(readmouseevent().kind, MOUSE_MOVE);
    ASSERT_EQ(readmouseevent().kind, MOUSE_PRESS);
    EXPECT_EQ(dispatchedcount(), total);
    waitms(1);
    EXPECT_EQ(dispatchedcount(), total + 2);
    button(1, false, 20, 20);
}

TEST_F(MouseReaders, PositionsArePagePixelsUnderTheWindowView) {
    setwindowview(30, 20, 350, 260);
    injecteverykind();
    expectevents(readall(), everykind(), 30, 20);
    int x = 0;
    int y = 0;
    EXPECT_EQ(mousepos(&x, &y), 0);
    EXPECT_EQ(x, 101 + 30);
    EXPECT_EQ(y, 100 + 20);
}

// A view origin at the end of the int range: page positions past it stop at the range's end,
// for a pointer inside the window and for one dragged left of and above it under the capture.
struct FarViewCase {
    int origin_x;
    int origin_y;
    int inside_x;  // the page position of client (10, 12)
    int inside_y;
    int outside_x;  // of client (-12, -3)
    int outside_y;
};

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

const FarViewCase kFarViews[] = {
    {kIntMax, kIntMin, kIntMax, kIntMin + 12, kIntMax - 12, kIntMin},
    {kIntMax - 5, kIntMin + 5, kIntMax, kIntMin + 17, kIntMax - 17, kIntMin + 2},
    {kIntMin, kIntMax, kIntMin + 10, kIntMax, kIntMin, kIntMax - 3},
    {kIntMin + 5, kIntMax - 5, kIntMin + 15, kIntMax, kIntMin, kIntMax - 8},
};

// The far edge of a view `size` pixels across, wrapped as the view's 32-bit fields keep it.
int wrappedend(int origin, int size) {
    return static_cast<int>(static_cast<uint32_t>(origin) + static_cast<uint32_t>(size));
}

TEST_F(MouseReaders, PagePositionsStopAtTheEndsOfTheIntRange) {
    for (const FarViewCase& c : kFarViews) {
        SCOPED_TRACE(std::to_string(c.origin_x) + ", " + std::to_string(c.origin_y));
        setwindowview(c.origin_x, c.origin_y, wrappedend(c.origin_x, 320),
                      wrappedend(c.origin_y, 240));
        // A release elsewhere, so that the moves below differ from the latest release.
        button(1, true, 50, 50);
        button(1, false, 50, 50);
        readall();
        move(10, 12);
        int x = 0;
        int y = 0;
        mousepos(&x, &y);
        EXPECT_EQ(x, c.inside_x);
        EXPECT_EQ(y, c.inside_y);
        button(0, true, 10, 12);
        move(-12, -3);
        mousepos(&x, &y);
        EXPECT_EQ(x, c.outside_x);
        EXPECT_EQ(y, c.outside_y);
        button(0, false, -12, -3);
        const std::vector<MouseEvent> events = readall();
        ASSERT_EQ(events.size(), 4u);
        for (size_t i = 0; i < events.size(); ++i) {
            const bool inside = i < 2;  // move and press inside, move and release outside
            EXPECT_EQ(events[i].x, inside ? c.inside_x : c.outside_x) << "event " << i;
            EXPECT_EQ(events[i].y, inside ? c.inside_y : c.outside_y) << "event " << i;
        }
    }
}

TEST_F(MouseReaders, ModifierKeysRideWithTheEvent) {
    SKIP_UNDER_WINE("under Wine a held Shift is missing from the key flags of a wheel message");
    headless::key_down(VK_SHIFT);
    move(5, 5);
    headless::key_down(VK_CONTROL);
    wheel(120, 5, 5);
    headless::key_up(VK_CONTROL);
    headless::key_up(VK_SHIFT);
    move(6, 6);
    EXPECT_EQ(readmouseevent().modifiers, KEYMOD_SHIFT);
    EXPECT_EQ(readmouseevent().modifiers, KEYMOD_SHIFT | KEYMOD_CTRL);
    EXPECT_EQ(readmouseevent().modifiers, 0u);
}

TEST_F(MouseReaders, PointerAndButtonsAsTheWindowSawThem) {
    move(7, 9);
    int x = -1;
    int y = -1;
    mousepos(&x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
    mousepos(nullptr, &y);  // either pointer may be null
    EXPECT_EQ(mousebuttons(), 0u);
    button(0, true, 7, 9);
    button(2, true, 7, 9);
    EXPECT_EQ(mousebuttons(), MOUSE_LEFT | MOUSE_MIDDLE);
    EXPECT_EQ(keyisdown(VK_LBUTTON), 1);
    EXPECT_EQ(keyisdown(VK_MBUTTON), 1);
    EXPECT_EQ(keyisdown(VK_RBUTTON), 0);
    button(0, false, 8, 9);
    button(2, false, 8, 9);
    EXPECT_EQ(mousebuttons(), 0u);
    move(8, 9);  // the release position: not queued, but the pointer is there
    mousepos(&x, &y);
    EXPECT_EQ(x, 8);
    // Dragged outside while a button holds the capture: negative positions.
    button(1, true, 8, 9);
    move(-12, -3);
    mousepos(&x, &y);
    EXPECT_EQ(x, -12);
    EXPECT_EQ(y, -3);
    button(1, false, -12, -3);
}

TEST_F(MouseReaders, AReaderLeftBehindByAFullRingGoesOnFromTheOldestHeld) {
    SKIP_UNDER_WINE(
        "each of the thousands of pointer moves arrives on the headless display; "
        "Windows merges the moves that wait in a queue, and the window is not at "
        "the screen's origin");
    constexpr int kMoves = 1500;
    for (int i = 1; i <= kMoves; ++i)
        headless::mouse_move(s_.client.left + i % 300, s_.client.top + i / 300);
    ASSERT_TRUE(headless::wait_idle(30000));  // a generous bound on a loaded machine
    std::vector<MouseEvent> events = readall();
    ASSERT_EQ(events.size(), static_cast<size_t>(EventQueue::kSlots - 1));
    int previous = 0;
    for (const MouseEvent& e : events) {
        int index = e.y * 300 + e.x;
        ASSERT_GT(index, previous);
        previous = index;
    }
    EXPECT_EQ(previous, kMoves);
}

TEST(MouseReadersBeforeInitgraph, GiveTheEmptyRecordAndZeroState) {
    EXPECT_EQ(readmouseevent().kind, 0);
    EXPECT_EQ(peekmouseevent().kind, 0);
    EXPECT_EQ(mousebuttons(), 0u);
    int x = 5;
    EXPECT_EQ(mousepos(&x, nullptr), 0);
    EXPECT_EQ(x, 0);
}

}  // namespace
