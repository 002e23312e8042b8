// The runtime clock, the precise sleep and the frame-rate meter's windows.
#include <gtest/gtest.h>

#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"
#include "runtime/timing/clock.h"

namespace {

// Clears the clock's time zero and all timing state before each test, so every test starts with an
// unstarted clock, no sleep timer and an empty meter.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        zorcontext->clock_base = 0;
        timingstate = TimingState{};
    }

    // Moves the clock's time zero so that the clock reads `seconds` now.
    static void setclock(double seconds) {
        LARGE_INTEGER now;
        LARGE_INTEGER frequency;
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        // The base is the counter value that was `seconds` ago: with a frequency of 10,000,000 and
        // 0.5 seconds, it is now minus 5,000,000.
        zorcontext->clock_base =
            now.QuadPart - static_cast<int64_t>(seconds * static_cast<double>(frequency.QuadPart));
        // The frequency is stored as well, because SetUp reset it together with the rest of the
        // timing state.
        timingstate.clock_frequency = frequency.QuadPart;
    }
};

TEST_F(ClockTest, FirstReadingIsZeroAndLaterOnesIncrease) {
    // The first reading starts the clock, and the base check after it shows that the reading set
    // the time zero.
    EXPECT_EQ(clockseconds(), 0.0);
    EXPECT_NE(zorcontext->clock_base, 0);
    double a = clockseconds();
    Sleep(5);
    double b = clockseconds();
    EXPECT_GT(b, a);
    EXPECT_GE(b, 0.005);
}

TEST_F(ClockTest, SleepOfZeroOrLessReturnsWithoutMakingTheTimer) {
    precisesleep(0);
    precisesleep(-5);
    EXPECT_FALSE(timingstate.sleep_timer_tried);
    EXPECT_EQ(timingstate.sleep_timer, nullptr);
}

TEST_F(ClockTest, SleepMakesOneTimerAndSleepsAtLeastItsTime) {
    clockseconds();
    double before = clockseconds();
    precisesleep(3);
    double after = clockseconds();
    EXPECT_TRUE(timingstate.sleep_timer_tried);
    ASSERT_NE(timingstate.sleep_timer, nullptr);
    HANDLE timer = timingstate.sleep_timer;
    precisesleep(1);
    // A second sleep must not make another timer: the handle from the first sleep is kept.
    EXPECT_EQ(timingstate.sleep_timer, timer) << "the same timer is re-armed";
    EXPECT_GE(after - before, 0.003);
}

TEST_F(ClockTest, MeterClosesAWindowAtTheFirstCallAfterHalfASecond) {
    float result = 0;
    for (int i = 1; i <= 60; ++i) {
        // Frames arrive 1/120 s apart, and the sixtieth at exactly 0.5 s closes the window with a
        // rate of 60 frames / 0.5 s = 120.
        setclock(i / 120.0);
        result = countframe(256);
    }
    EXPECT_NEAR(timingstate.meter_rate, 120.0f, 0.5f);
    EXPECT_NEAR(result, 60.0f, 0.5f) << "the average with the previous rate of 0";
    // The first window closed a few microseconds after 0.5 s: keep the second as long.
    for (int i = 61; i <= 120; ++i) {
        setclock(i / 120.0 + 0.0001);
        result = countframe(256);
    }
    EXPECT_NEAR(result, 120.0f, 0.5f);
}

TEST_F(ClockTest, MeterKeepsExcludedFramesOutOfTheIncludedRate) {
    for (int i = 1; i <= 60; ++i) {
        setclock(i / 120.0);
        countframe(i <= 40 ? 256 : -256);
    }
    EXPECT_EQ(timingstate.meter_all, 0) << "the window closed";
    setclock(0.51);
    // 40 counted frames over the 0.5 s window read as 80; countframe(0) reads the rate without
    // adding a frame.
    EXPECT_NEAR(countframe(0), 80.0f, 0.5f);
    EXPECT_NEAR(countframe(256), 60.0f, 0.5f) << "(120 + 0) / 2";
    EXPECT_EQ(timingstate.meter_all, 1);
}

TEST_F(ClockTest, MeterAveragesAPauseOverTheWholeWindow) {
    setclock(0.1);
    countframe(256);
    setclock(2.1);
    countframe(256);
    // Two frames over a window from 0 to 2.1 s give 2 / 2.1, about 0.95 per second, and the next
    // window starts at 2.1 s.
    EXPECT_NEAR(timingstate.meter_rate, 2.0f / 2.1f, 0.01f);
    EXPECT_NEAR(timingstate.meter_start, 2.1, 0.01);
}

TEST_F(ClockTest, OtherKindsCountNothing) {
    setclock(0.1);
    // Only the kinds 256 and -256 are counted here; 5 and 0 leave both counters at zero.
    countframe(5);
    countframe(0);
    EXPECT_EQ(timingstate.meter_all, 0);
    EXPECT_EQ(timingstate.meter_excluded, 0);
}

}  // namespace
