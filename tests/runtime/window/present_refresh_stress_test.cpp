// The program's presentation against the UI thread's refresh of the same window, thousands of
// times: whichever of the two reaches the window last, the window ends up showing the frame the
// program presented last.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "tests/support/headless_runtime.h"
#include "tests/support/wine.h"

namespace {

using testsupport::HeadlessRuntime;
using Clock = std::chrono::steady_clock;

// Each round draws at another moment of the refresh: from at once to past its copy of the page.
constexpr int kDelaySteps = 40;

// How a round makes the UI thread refresh the window from the page.
struct Refresh {
    const char* name;
    std::function<void()> ask;
    // True once the refresh is under way.
    std::function<bool()> begun;
    std::chrono::nanoseconds delay_step;
    int rounds;
};

void PrintTo(const Refresh& refresh, std::ostream* out) {
    *out << refresh.name;
}

// Busy, not asleep: a sleep would let the refresh end before the program draws.
bool spinuntil(const std::function<bool()>& condition) {
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (Clock::now() > deadline) return false;
    }
    return true;
}

void spin(Clock::duration span) {
    auto until = Clock::now() + span;
    spinuntil([&] { return Clock::now() >= until; });
}

uint32_t colourofround(int round) {
    return 0x00100000u + static_cast<uint32_t>(round) * 0x0101u;
}

class PresentAgainstRefresh : public HeadlessRuntime,
                              public ::testing::WithParamInterface<Refresh> {
  protected:
    void SetUp() override {
        HeadlessRuntime::SetUp();
        initgraph(160, 120, 0);
        setrefreshmode(0);  // the timer at its shortest period
        ASSERT_TRUE(headless::wait_idle());
        page_ = zorcontext->pages[0];
    }

    uint32_t shown() { return headless::client_pixel(window(), 0, 0) & 0x00FFFFFFu; }

    PIMAGE page_ = nullptr;
};

TEST_P(PresentAgainstRefresh, WindowEndsWithTheLastPresentedFrame) {
    SKIP_UNDER_WINE(
        "through Wine's window driver the paint route's 3 000 rounds of refresh and "
        "read-back outlast the time a test has; the headless display answers each "
        "at once");
    const Refresh& refresh = GetParam();
    int stale = 0;
    std::string first;
    for (int round = 0; round < refresh.rounds; ++round) {
        const uint32_t colour = colourofround(round);
        refresh.ask();
        ASSERT_TRUE(spinuntil(refresh.begun)) << "round " << round;
        spin(refresh.delay_step * (round % kDelaySteps));
        // The first pixel the refresh copies; drawn on the page itself, so the mark stays.
        putpixelat(0, 0, colour, page_);
        waitfps(0);
        ASSERT_TRUE(headless::wait_idle(10000)) << "round " << round;
        const uint32_t seen = shown();
        if (seen == colour) continue;
        if (stale++ == 0) {
            first = "round " + std::to_string(round) + " shows " + std::to_string(seen) +
                    " instead of " + std::to_string(colour);
        }
    }
    EXPECT_EQ(stale, 0) << "first: " << first;
}

const Refresh kRefreshes[] = {
    // The timer step marks the window up to date before it copies the page.
    {"Timer", [] { setshowpage(0); }, [] { return zorcontext->update_mark.load() == 255; },
     std::chrono::nanoseconds(250), 1000},
    // Nothing tells when the paint begins: the delays reach further, and more rounds make up for
    // the ones that miss it.
    {"Paint", [] { headless::expose(zorcontext->hwnd); }, [] { return true; },
     std::chrono::microseconds(5), 3000},
};

INSTANTIATE_TEST_SUITE_P(Routes, PresentAgainstRefresh, ::testing::ValuesIn(kRefreshes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
