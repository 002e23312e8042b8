// What reaches the window and when: the update mark, the timer refresh, the key waits'
// presentation, hidden windows, manual refresh and the window view.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <thread>

#include "runtime/timing/clock.h"
#include "runtime/window/presentation.h"
#include "tests/support/headless_runtime.h"
#include "tests/support/wine.h"

namespace {

using testsupport::eventually;
using testsupport::HeadlessRuntime;

constexpr uint32_t kRed = 0x00FF0000;

class Presentation : public HeadlessRuntime {
  protected:
    void SetUp() override {
        HeadlessRuntime::SetUp();
        initgraph(320, 240, 0);
        ASSERT_TRUE(eventually([] { return zorcontext->update_mark.load() == 255; }));
        // The first refresh marks the window up to date before it copies the page: let it end.
        ASSERT_TRUE(headless::wait_idle());
        page_ = zorcontext->pages[0];
        // Count every presented frame: a window far in the future never closes.
        timingstate.meter_start = 1e9;
    }

    // Fills page 0 without touching the update mark.
    void paintpage(uint32_t color) {
        setbackcolorraw(color, page_);
        clearimage(page_);
    }
    uint32_t shown(int x = 5, int y = 5) { return headless::client_pixel(window(), x, y); }

    // A key wait that presents: the key is typed only once the window shows colour, so the
    // wait must bring the window up to date while it waits.
    bool waitkeyshows(uint32_t colour) {
        std::thread person([&] {
            eventually([&] { return shown() == colour; });
            headless::type_key('A', L"a");
        });
        int key = waitkey();
        person.join();
        return key == 'a' && headless::wait_idle() && shown() == colour;
    }
    int presented() { return timingstate.meter_all; }

    PIMAGE page_ = nullptr;
};

TEST_F(Presentation, OneDrawingCallWaitsForTheNextKeyWait) {
    paintpage(kRed);
    clearimage(nullptr);
    EXPECT_EQ(zorcontext->update_mark.load(), 254);
    Sleep(200);
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_NE(shown(), kRed) << "the timer leaves a mark of 254 alone";
    EXPECT_TRUE(waitkeyshows(kRed));
    EXPECT_EQ(zorcontext->update_mark.load(), 255);
}

TEST_F(Presentation, TheTimerRefreshesOnceTheMarkRunsOut) {
    paintpage(kRed);
    for (int i = 0; i < 255; ++i) setbackcolorraw(kRed, nullptr);
    EXPECT_EQ(zorcontext->update_mark.load(), 0);
    EXPECT_TRUE(eventually([&] { return shown() == kRed; }));
    EXPECT_EQ(zorcontext->update_mark.load(), 255);
}

TEST_F(Presentation, ShowingAPageLetsTheTimerShowIt) {
    setdrawpage(2);
    setbackcolorraw(kRed, reinterpret_cast<PIMAGE>(2));
    clearimage(reinterpret_cast<PIMAGE>(2));
    setshowpage(2);
    EXPECT_EQ(zorcontext->update_mark.load(), 0);
    EXPECT_TRUE(eventually([&] { return shown() == kRed; }));
}

TEST_F(Presentation, HiddenWindowIsMarkedUpToDateWithoutDrawing) {
    paintpage(kRed);
    clearimage(nullptr);
    hidegraph();
    int frames = presented();
    EXPECT_EQ(presentframe(), 0);
    EXPECT_EQ(zorcontext->update_mark.load(), 255);
    EXPECT_EQ(presented(), frames + 1);
    EXPECT_NE(shown(), kRed);
}

TEST_F(Presentation, ClosedWindowPresentsNothing) {
    zorcontext->window_closed = 1;
    int frames = presented();
    EXPECT_EQ(presentframe(), -1);
    EXPECT_EQ(presented(), frames);
    zorcontext->window_closed = 0;
}

TEST_F(Presentation, ManualRefreshDoesNotRepaintOnExposure) {
    setrefreshmode(1);
    paintpage(kRed);
    headless::expose(window());
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_NE(shown(), kRed);
    EXPECT_EQ(zorcontext->update_mark.load(), 254) << "the paint only lowers the mark";
    EXPECT_TRUE(waitkeyshows(kRed)) << "the next key wait repaints";
}

TEST_F(Presentation, AutomaticRefreshRepaintsOnExposure) {
    paintpage(kRed);
    zorcontext->paint_buffer->copyimage(page_);
    headless::expose(window());
    EXPECT_TRUE(eventually([&] { return shown() == kRed; }));
}

TEST_F(Presentation, WindowViewIsBlittedAtTheGraphSize) {
    SKIP_UNDER_WINE(
        "a client fitted to a smaller window view lasts until the next refresh, 50 "
        "ms later; the X window manager's resize takes longer than that, so the "
        "test never sees it");
    paintpage(kRed);
    page_->pixels[0] = 0x00000001;
    setwindowview(0, 0, 100, 100);
    EXPECT_TRUE(eventually([] {
        headless::WindowState s = headless::state(zorcontext->hwnd);
        return s.client.right - s.client.left == 100;
    }));
    EXPECT_EQ(presentframe(), 0);
    ASSERT_TRUE(headless::wait_idle());
    headless::WindowState s = windowstate();
    EXPECT_EQ(clientwidth(s), 320);
    EXPECT_EQ(clientheight(s), 240);
    EXPECT_EQ(shown(0, 0), 0x00000001u);
    EXPECT_EQ(shown(99, 99), kRed);
    EXPECT_NE(shown(150, 150), kRed) << "only the 100 x 100 view is blitted";
}

TEST_F(Presentation, TimerStepDoesNothingDuringADelay) {
    zorcontext->in_delay = 1;
    paintpage(kRed);
    zorcontext->update_mark = 0;
    PostMessageW(window(), WM_TIMER, 916, 0);
    Sleep(120);
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_EQ(zorcontext->update_mark.load(), 0);
    EXPECT_NE(shown(), kRed);
}

// Views a program may ask for that reach past the screen or the coordinate range: the window
// stays within what the platform allows, and presentation shows the part of the view that lies
// on the page.
struct OddView {
    const char* name;
    std::function<void()> ask;
    int shown_x;  // where page pixel (0, 0) lands in the window, or -1 when off the window
    const char* wine_skip = nullptr;  // why the case is left out under Wine
};

class OddViews : public Presentation, public ::testing::WithParamInterface<OddView> {};

TEST_P(OddViews, PresentWithoutFaultInAWindowThePlatformAllows) {
    if (GetParam().wine_skip != nullptr) SKIP_UNDER_WINE(GetParam().wine_skip);
    paintpage(kRed);
    page_->pixels[0] = 0x00000001;
    GetParam().ask();
    waitms(1);
    ASSERT_TRUE(headless::wait_idle());
    headless::WindowState s = windowstate();
    EXPECT_LE(s.outer.right - s.outer.left, GetSystemMetrics(SM_CXMAXTRACK));
    EXPECT_LE(s.outer.bottom - s.outer.top, GetSystemMetrics(SM_CYMAXTRACK));
    EXPECT_EQ(clientwidth(s), 320) << "the presentation restored the graph size";
    // A real window manager's resize may take longer than the wait above.
    if (GetParam().shown_x >= 0) {
        EXPECT_TRUE(eventually([&] { return shown(GetParam().shown_x, 0) == 0x00000001u; }));
    }
}

const OddView kOddViews[] = {
    {"HugeView", [] { setwindowview(0, 0, 100000, 100000); }, 0,
     "not understood yet: under Wine the window keeps the screen-wide client the view asked for "
     "after the presentation has asked for the graph size again (three runs of three)"},
    {"ViewOfTwentyThousand", [] { setwindowview(0, 0, 20000, 20000); }, 0},
    {"FarViewportLeft",
     [] {
         setviewrect(INT_MAX, 0, INT_MAX, 480, 1, nullptr);
         setwindowview(-10, 0, 630, 480);
     },
     10,
     "past the 27 bits of coordinates that Windows documents: under Wine the blit straight from "
     "a page whose viewport origin is INT_MAX comes out wrong, and the refresh's blit from the "
     "paint buffer right, and which of them paints last varies"},
    {"ViewFromTheFarLeft", [] { setwindowview(INT_MIN, 0, INT_MAX, 480); }, -1},
    {"ViewToTheFarRight", [] { setwindowview(INT_MAX - 5, 0, INT_MAX, 480); }, -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, OddViews, ::testing::ValuesIn(kOddViews),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
