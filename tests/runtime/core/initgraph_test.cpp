// Opening the graph: the window, the UI thread's set-up, the context fields after the first
// initgraph, the window-opening options and the repeat initgraph.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "runtime/input/event_queue.h"
#include "runtime/window/window_proc.h"
#include "tests/support/child_process.h"
#include "tests/support/headless_runtime.h"
#include "tests/support/wine.h"

namespace {

using testsupport::eventually;
using testsupport::HeadlessRuntime;

// Counts the entries from head to tail in the ring. Adding kSlots before the modulo keeps the
// result non-negative after tail wraps. For example, with 8 slots, head 6 and tail 2 give (2 - 6 +
// 8) % 8 = 4.
int queued(const EventQueue* queue) {
    return (queue->tail - queue->head + EventQueue::kSlots) % EventQueue::kSlots;
}

class Initgraph : public HeadlessRuntime {};

TEST_F(Initgraph, OpensTheGraphWindowAndStartsItsThread) {
    initgraph(640, 480, 0);
    headless::WindowState s = windowstate();
    ASSERT_TRUE(s.exists);
    EXPECT_TRUE(s.visible);
    EXPECT_EQ(s.class_name, L"Tarvex");
    EXPECT_EQ(s.title, L"ZOR15.04 VC2010x86");
    EXPECT_EQ(clientwidth(s), 640);
    EXPECT_EQ(clientheight(s), 480);
    EXPECT_TRUE(s.style & WS_CAPTION);
    EXPECT_FALSE(s.topmost);
    // getwindowhandle reports the same window that the fixture inspects.
    EXPECT_EQ(getwindowhandle(), window());
    EXPECT_EQ(getinstancehandle(), GetModuleHandleW(nullptr));
}

// Checks every context field after one initgraph. Only page 0 exists, it is also the current
// target, and there is no explicit target, queued event, pressed key or button.
TEST_F(Initgraph, FillsTheContextAsTheFirstInitgraphLeavesIt) {
    initgraph(640, 480, 0);
    GraphContext& c = context();
    ASSERT_NE(c.pages[0], nullptr);
    EXPECT_EQ(c.active_dc, c.pages[0]->hdc);
    EXPECT_NE(c.window_dc, nullptr);
    EXPECT_EQ(c.width, 640);
    EXPECT_EQ(c.height, 480);
    EXPECT_EQ(c.pages[0]->width, 640);
    EXPECT_EQ(c.pages[0]->height, 480);
    EXPECT_EQ(c.pages[1], nullptr);
    EXPECT_EQ(c.pages[2], nullptr);
    EXPECT_EQ(c.pages[3], nullptr);
    EXPECT_EQ(c.view_x, 0);
    EXPECT_EQ(c.view_y, 0);
    EXPECT_EQ(c.view_width, 640);
    EXPECT_EQ(c.view_height, 480);
    EXPECT_EQ(c.visual_page, 0);
    EXPECT_EQ(c.active_page, 0);
    EXPECT_EQ(c.current_target, c.pages[0]);
    EXPECT_EQ(c.explicit_target, nullptr);
    EXPECT_NE(c.paint_buffer, nullptr);
    EXPECT_EQ(c.instance, GetModuleHandleW(nullptr));
    EXPECT_EQ(std::wstring(c.class_name), L"Tarvex");
    EXPECT_EQ(std::wstring(c.window_title), L"ZOR15.04 VC2010x86");
    EXPECT_EQ(c.close_requested.load(), 0);
    EXPECT_EQ(c.window_closed.load(), 0);
    EXPECT_EQ(c.ui_thread_running, 1);
    EXPECT_EQ(c.exit_on_close, 1);
    EXPECT_EQ(c.manual_refresh.load(), 0);
    EXPECT_EQ(c.window_ready.load(), 1);
    EXPECT_EQ(c.timer_sync.load(), 0);
    EXPECT_EQ(c.in_delay.load(), 0);
    ASSERT_NE(c.key_queue, nullptr);
    ASSERT_NE(c.mouse_queue, nullptr);
    EXPECT_NE(c.key_queue, c.mouse_queue);
    EXPECT_EQ(queued(c.key_queue), 0);
    EXPECT_EQ(queued(c.mouse_queue), 0);
    EXPECT_EQ(c.left_down.load() + c.middle_down.load() + c.right_down.load(), 0);
    EXPECT_EQ(c.init_complete.load(), 1);
    EXPECT_EQ(c.close_handler.load(), nullptr);
    for (const auto& key : c.key_state) EXPECT_EQ(key.load(), 0);
    EXPECT_NE(c.root_control, nullptr);
    EXPECT_EQ(c.focused_control, nullptr);
    EXPECT_NE(c.gdiplus_token, 0u);
    EXPECT_EQ(c.clock_base, 0);
    EXPECT_EQ(c.waitms_base, 0.0);
    EXPECT_EQ(c.waitfps_base, 0.0);
}

TEST_F(Initgraph, ZeroFillDropsAHandlerInstalledBefore) {
    // A handler installed before initgraph does not survive a call with flags 0.
    setclosehandler(markcloserequest);
    initgraph(640, 480, 0);
    EXPECT_EQ(context().close_handler.load(), nullptr);
}

TEST_F(Initgraph, TheRefreshTimerPresentsThePageOnItsFirstTick) {
    initgraph(320, 200, 0);
    // Polls until the first timer tick has presented the page and set the mark to 255.
    ASSERT_TRUE(eventually([] { return zorcontext->update_mark.load() == 255; }))
        << "the set-up leaves the mark at -1; the first timer tick presents";
    PIMAGE page = context().pages[0];
    // The pixel goes into the page buffer at index 10*width + 20. Setting the mark to 0 asks the
    // next tick to present it, after which the client area shows it and the mark is 255 again.
    page->pixels[10 * page->width + 20] = 0x00123456;
    context().update_mark = 0;
    EXPECT_TRUE(eventually([] { return headless::client_pixel(zorcontext->hwnd, 20, 10) == 0x00123456; }));
    EXPECT_EQ(context().update_mark.load(), 255);
}

// One way of opening the window, and what the user then sees.
struct OpenCase {
    const char* name;
    std::function<void()> open;
    std::function<void(const headless::WindowState&, GraphContext&)> check;
    // Lets the test framework print a case by its name instead of its bytes.
    friend void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }
};

class OpenOptions : public HeadlessRuntime, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenOptions, GiveTheWindowTheyAskFor) {
    // Each case opens the window itself and then checks what it got.
    GetParam().open();
    headless::WindowState s = windowstate();
    ASSERT_TRUE(s.exists);
    EXPECT_TRUE(s.visible);
    GetParam().check(s, context());
}

const OpenCase kOpenCases[] = {
    {"BorderlessAtPositionIgnoresLaterFlags",
     [] {
         // Opening at (10, 20) with 0x001 gives a captionless popup. The 0x004 passed to initgraph
         // afterwards does not make it topmost.
         setopenmode(0x001, 10, 20);
         initgraph(320, 240, 0x004);
     },
     [](const headless::WindowState& s, GraphContext&) {
         EXPECT_TRUE(s.style & WS_POPUP);
         EXPECT_FALSE(s.style & WS_CAPTION);
         EXPECT_FALSE(s.topmost);
         EXPECT_EQ(s.outer.left, 10);
         EXPECT_EQ(s.outer.top, 20);
         EXPECT_EQ(s.client.left, 10) << "a borderless window has no frame";
         EXPECT_EQ(s.client.right - s.client.left, 320);
         EXPECT_EQ(s.client.bottom - s.client.top, 240);
     }},
    {"TopmostCaptioned",
     [] { initgraph(320, 240, 0x004); },
     [](const headless::WindowState& s, GraphContext&) {
         EXPECT_TRUE(s.topmost);
         EXPECT_TRUE(s.ex_style & WS_EX_TOPMOST);
         EXPECT_TRUE(s.style & WS_CAPTION);
     }},
    {"NegativeWidthTakesBothSidesFromTheScreen",
     [] { initgraph(-1, 480, 0); },
     [](const headless::WindowState& s, GraphContext& c) {
         // initgraph(-1, 480) gives 1920x1080, so the given height of 480 is replaced as well.
         EXPECT_EQ(c.width, 1920);
         EXPECT_EQ(c.height, 1080);
         EXPECT_EQ(s.client.right - s.client.left, 1920);
     }},
    {"NegativeHeightTakesTheScreenHeight",
     [] { initgraph(800, -1, 0); },
     [](const headless::WindowState&, GraphContext& c) {
         EXPECT_EQ(c.width, 800);
         EXPECT_EQ(c.height, 1080);
     }},
    {"OtherDriverGivesTheDefaultSize",
     [] {
         // With driver 9 the window gets the default 640x480, and the values packed into mode are
         // not used as the size.
         int driver = 9;
         int mode = (100 << 16) | 200;
         initgraph(&driver, &mode, "ignored");
     },
     [](const headless::WindowState& s, GraphContext& c) {
         EXPECT_EQ(c.width, 640);
         EXPECT_EQ(c.height, 480);
         EXPECT_EQ(s.client.right - s.client.left, 640);
         EXPECT_EQ(s.client.bottom - s.client.top, 480);
     }},
    {"ManualRefreshFromTheStart",
     [] { initgraph(320, 240, 0x008); },
     [](const headless::WindowState&, GraphContext& c) {
         // With 0x008, refresh starts in manual mode. in_delay is 1, and timer_sync back at 0
         // shows that the set-up finished.
         EXPECT_EQ(c.manual_refresh.load(), 1);
         EXPECT_EQ(c.timer_sync.load(), 0) << "the hand-shake completed";
         EXPECT_EQ(c.in_delay.load(), 1);
     }},
    {"CloseFlagInstallsTheRequestHandler",
     [] { initgraph(320, 240, 0x010); },
     [](const headless::WindowState&, GraphContext& c) {
         // 0x010 turns off exit on close and installs markcloserequest as the handler.
         EXPECT_EQ(c.exit_on_close, 0);
         EXPECT_EQ(c.close_handler.load(), &markcloserequest);
     }},
};

// Uses each case's name as its test name.
INSTANTIATE_TEST_SUITE_P(Cases, OpenOptions, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// After hidegraph, a repeat initgraph shows the window again and resizes pages 0 and 1. It swaps
// in empty key and mouse queues and clears close_requested, but keeps root_control and key_state.
TEST_F(Initgraph, RepeatAfterHidegraphShowsTheWindowAgainWithNewQueues) {
    initgraph(640, 480, 0);
    // setdrawpage(1) creates page 1, which lets the repeat call's resize of page 1 be checked.
    setdrawpage(1);
    hidegraph();
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_FALSE(windowstate().visible);
    headless::type_key('A', L"a");
    ASSERT_TRUE(headless::wait_idle());
    EventQueue* old_keys = context().key_queue;
    EXPECT_GT(queued(old_keys), 0) << "keys typed at the hidden window are still queued";
    zor::zorControlBase* root = context().root_control;
    // Sets one field that the repeat initgraph keeps and one that it clears.
    context().key_state[65] = 1;
    context().close_requested = 1;

    initgraph(320, 200, 0x101);
    ASSERT_TRUE(headless::wait_idle());

    headless::WindowState s = windowstate();
    EXPECT_TRUE(s.visible);
    EXPECT_TRUE(s.style & WS_CAPTION) << "the stored style is not applied again";
    EXPECT_EQ(context().pages[0]->width, 320);
    EXPECT_EQ(context().pages[0]->height, 200);
    EXPECT_EQ(context().pages[1]->width, 320);
    EXPECT_EQ(context().pages[1]->height, 200);
    EXPECT_NE(context().key_queue, old_keys);
    EXPECT_EQ(queued(context().key_queue), 0);
    EXPECT_EQ(queued(context().mouse_queue), 0);
    EXPECT_EQ(context().close_requested.load(), 0);
    EXPECT_EQ(context().window_closed.load(), 0);
    EXPECT_EQ(context().root_control, root);
    EXPECT_EQ(context().key_state[65].load(), 1);
    EXPECT_EQ(context().clock_base, 0) << "no logo is played again";
    EXPECT_EQ(context().active_page, 0);
    EXPECT_EQ(context().current_target, context().pages[0]);
    // The client area resizes after the call returns, so the test polls for 320x200.
    EXPECT_TRUE(eventually([] {
        headless::WindowState w = headless::state(zorcontext->hwnd);
        return w.client.right - w.client.left == 320 && w.client.bottom - w.client.top == 200;
    }));
}

TEST_F(Initgraph, ChildWindowFlagsAreRefusedWithAMessage) {
    SKIP_UNDER_WINE("the refusal shows the fatal path's message box first, which is modal and "
                    "waits for a user on Windows and Wine; our layer's box does not wait when "
                    "nobody can answer");
    testsupport::ChildResult r = testsupport::run_in_child([] {
        headless::use();
        // 0x003 asks for a child window. initgraph must end the process with a non-zero code other
        // than 3, with "child window" on stderr.
        setopenmode(0x003, 0, 0);
        initgraph(320, 240, 0);
        std::_Exit(3);
    });
    ASSERT_TRUE(r.exited);
    EXPECT_NE(r.exit_code, 0);
    EXPECT_NE(r.exit_code, 3) << "initgraph must not return without a window";
    EXPECT_NE(r.stderr_text.find("child window"), std::string::npos) << r.stderr_text;
}

}  // namespace
