// The delays: the frame schedule of waitfps, the presentations of waitms, and the refresh
// mode switch with its hand-shake.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>

#include "runtime/controls/control_base.h"
#include "runtime/timing/clock.h"
#include "runtime/window/presentation.h"
#include "tests/support/child_process.h"
#include "tests/support/headless_runtime.h"
#include "tests/support/thread_clock.h"

namespace {

using testsupport::eventually;
using testsupport::HeadlessRuntime;

// One frame at 60 per second, in milliseconds: about 16.667.
constexpr double kPeriod = 1000.0 / 60.0;

double nowms() {
    return clockseconds() * 1000.0;
}

// Counts the update passes, which the hand-over of queued input ends with.
class UpdateCounter : public zor::zorControlBase {
  public:
    // Counts the update passes made while this counter is alive; the tests expect one for each
    // waitms.
    int32_t handleUpdate() override {
        ++updates;
        return 0;
    }
    int updates = 0;
};

class Delays : public HeadlessRuntime {
  protected:
    void SetUp() override {
        HeadlessRuntime::SetUp();
        initgraph(320, 240, 0);
        // Waits until the refresh timer has brought the mark back to 255, so each test starts from
        // a fresh mark and its presentation counts are not disturbed by the start-up.
        ASSERT_TRUE(eventually([] { return zorcontext->update_mark.load() == 255; }));
        timingstate.meter_start = 1e9;  // count every presented frame
    }
    static int presented() { return timingstate.meter_all; }
};

TEST_F(Delays, WaitfpsKeepsAFixedRhythm) {
    double start = nowms();
    waitfps(60);
    double first = zorcontext->waitfps_base;
    EXPECT_GE(nowms() - start, kPeriod) << "the first call waits one period";
    for (int i = 1; i <= 5; ++i) {
        waitfps(60);
        // The base moves exactly one period on each call, so after three calls it is first + 50
        // ms; no time lost inside a call builds up.
        EXPECT_NEAR(zorcontext->waitfps_base, first + i * kPeriod, 1e-6);
        EXPECT_GE(nowms(), zorcontext->waitfps_base) << "never returns early";
    }
}

TEST_F(Delays, WaitfpsCatchesUpAfterAnOverrunOnTheSameGrid) {
    waitfps(60);
    double first = zorcontext->waitfps_base;
    // 30 ms puts the schedule nearly two periods behind. The next call must return in less than a
    // period, while the base keeps stepping on the same grid of first + n periods.
    Sleep(30);
    int n = 1;
    double before = nowms();
    waitfps(60);
    EXPECT_LT(nowms() - before, kPeriod) << "behind the schedule: no full wait";
    for (; n < 6; ++n) {
        EXPECT_NEAR(zorcontext->waitfps_base, first + n * kPeriod, 1e-6);
        waitfps(60);
    }
    EXPECT_NEAR(zorcontext->waitfps_base, first + n * kPeriod, 1e-6);
}

TEST_F(Delays, WaitfpsRestartsAfterAStall) {
    waitfps(60);
    double first = zorcontext->waitfps_base;
    // 500 ms is about 30 periods behind; instead of catching up, the schedule restarts from the
    // time of the call.
    Sleep(500);
    double before = nowms();
    waitfps(60);
    double restarted = zorcontext->waitfps_base;
    EXPECT_GT(restarted, first + 400);
    EXPECT_GE(restarted, before) << "the schedule starts afresh from the call";
    waitfps(60);
    EXPECT_NEAR(zorcontext->waitfps_base, restarted + kPeriod, 1e-6);
}

TEST_F(Delays, WaitfpsWithoutARateDoesNotHang) {
    int frames = presented();
    waitfps(0);
    waitfps(-3.0);
    // A zero or negative rate still presents one frame per call and leaves no delay marked as
    // running.
    EXPECT_EQ(presented(), frames + 2);
    EXPECT_EQ(zorcontext->in_delay.load(), 0);
}

TEST_F(Delays, WaitmsZeroPresentsOnlyWhatWasDrawn) {
    int frames = presented();
    // With nothing drawn since the mark was refreshed, a zero wait presents nothing and keeps the
    // mark at 255.
    waitms(0);
    EXPECT_EQ(presented(), frames);
    EXPECT_EQ(zorcontext->update_mark.load(), 255);
    clearimage(nullptr);
    waitms(0);
    EXPECT_EQ(presented(), frames + 1);
    EXPECT_EQ(zorcontext->update_mark.load(), 254) << "the viewport is applied again";
}

TEST_F(Delays, WaitmsPresentsAtStartAndEndAndHandsOverInput) {
    UpdateCounter counter;
    int frames = presented();
    double before = nowms();
    waitms(100);
    EXPECT_GE(nowms() - before, 100.0);
    // At the start and at the end, and forced ones while the last fraction is polled.
    EXPECT_GE(presented(), frames + 2);
    // The whole 100 ms wait makes exactly one update pass, however many frames it presents.
    EXPECT_EQ(counter.updates, 1);
    EXPECT_EQ(zorcontext->in_delay.load(), 0);
}

TEST_F(Delays, ShortWaitmsWithNothingDrawnSleepsBeforePresenting) {
    int frames = presented();
    double before = nowms();
    waitms(10);
    EXPECT_GE(nowms() - before, 10.0);
    // At the end, and forced ones while the last fraction is polled.
    EXPECT_GE(presented(), frames + 1);
}

TEST_F(Delays, NegativeWaitmsPresentsAndHandsOverOnce) {
    UpdateCounter counter;
    int frames = presented();
    // A negative wait does not sleep, but it still presents once and makes one update pass.
    waitms(-5);
    EXPECT_EQ(presented(), frames + 1);
    EXPECT_EQ(counter.updates, 1);
}

TEST_F(Delays, ManualRefreshSwitchCompletesItsHandshake) {
    // Manual refresh leaves timer_sync at 0 and in_delay at 1 until refreshing is switched back to
    // automatic.
    setrefreshmode(1);
    EXPECT_EQ(zorcontext->manual_refresh.load(), 1);
    EXPECT_EQ(zorcontext->timer_sync.load(), 0);
    EXPECT_EQ(zorcontext->in_delay.load(), 1);
    setrefreshmode(1);
    EXPECT_EQ(zorcontext->manual_refresh.load(), 1) << "a second switch returns at once";
    clearimage(nullptr);
    int frames = presented();
    setrefreshmode(0);
    EXPECT_EQ(presented(), frames + 1) << "the switch back presents what was drawn";
    EXPECT_EQ(zorcontext->manual_refresh.load(), 0);
    EXPECT_EQ(zorcontext->in_delay.load(), 0);
    // The timer runs again: a mark that runs out is refreshed.
    zorcontext->update_mark = 0;
    EXPECT_TRUE(eventually([] { return zorcontext->update_mark.load() == 255; }));
}

TEST_F(Delays, ManualRefreshSwitchAfterTheWindowWentDoesNotWait) {
    // With exit on close turned off, closing the window leaves the process running, so the calls
    // below run with no window. setrefreshmode, waitfps and waitms must return, and presentframe
    // must report -1.
    zorcontext->exit_on_close = 0;
    headless::press_close(window());
    ASSERT_TRUE(eventually([] { return zorcontext->window_closed.load() == 1; }));
    ASSERT_TRUE(eventually([] { return !IsWindow(zorcontext->hwnd); }));
    setrefreshmode(1);
    EXPECT_EQ(zorcontext->manual_refresh.load(), 1);
    waitfps(60);
    waitms(5);
    EXPECT_EQ(presentframe(), -1);
}

// A frame period of years must be slept, not spun: the child's main thread waits in waitfps while
// a watcher compares the processor time that thread used with the time that passed.
TEST(WaitfpsTinyRate, SleepsInsteadOfSpinning) {
    // 1e-7 per second gives a period of 1e10 ms, and 1e-300 one of 1e303 ms. The child exits with
    // 2 if waitfps returns, with 1 if its main thread used 100 ms or more of processor time in 400
    // ms, and with 0 otherwise.
    for (double fps : {1e-7, 1e-300}) {
        testsupport::ChildResult r = testsupport::run_in_child([fps] {
            headless::use();
            initgraph(320, 240, 0);
            auto waiter = std::make_shared<testsupport::ThreadClock>();
            std::thread([waiter] {
                double before = waiter->milliseconds();
                Sleep(400);
                double used = waiter->milliseconds() - before;
                std::_Exit(before >= 0 && used < 100 ? 0 : 1);
            }).detach();
            waitfps(fps);
            std::_Exit(2);
        });
        ASSERT_TRUE(r.exited) << fps;
        EXPECT_EQ(r.exit_code, 0) << "rate " << fps << (r.exit_code == 2 ? ": returned" : ": spun");
    }
}

}  // namespace
