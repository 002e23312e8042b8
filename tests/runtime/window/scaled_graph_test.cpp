// The graph under ZOR_SCALE=2 on a large virtual screen: shown at twice its size with each
// pixel doubled, while the program sees its own size and its own mouse coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "runtime/input/event_queue.h"
#include "tests/support/headless_runtime.h"

namespace {

using testsupport::eventually;
using testsupport::HeadlessRuntime;

class ScaledGraph : public HeadlessRuntime {
  protected:
    void SetUp() override {
        setenv("ZOR_SCALE", "2", 1);
        HeadlessRuntime::SetUp();
        headless::use(3840, 2160);
        initgraph(640, 480, 0);
        ASSERT_TRUE(eventually([] { return zorcontext->update_mark.load() == 255; }));
        ASSERT_TRUE(headless::wait_idle());
    }
};

TEST_F(ScaledGraph, EachPixelShowsAsATwoByTwoBlock) {
    headless::WindowState state = windowstate();
    EXPECT_EQ(clientwidth(state), 1280);
    EXPECT_EQ(clientheight(state), 960);
    // Natively the client is 1280 x 960, but GetClientRect answers in graph units, so the program
    // sees 640 x 480 just as imagewidth and imageheight do.
    RECT client;
    ASSERT_TRUE(GetClientRect(window(), &client));
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    EXPECT_EQ(imagewidth(), 640);
    EXPECT_EQ(imageheight(), 480);

    setpencolor(0xFFFF0000);
    // Each drawing call lowers the update mark; once it runs out, the timer presents.
    for (int i = 0; i < 255; ++i) drawcircle(200, 200, 100);
    // The circle's radius is 100 around (200, 200), so graph pixel (200, 100) lies on its top edge
    // and differs from the centre. Its doubled window position (400, 200) therefore changes only
    // once a frame carrying the circle has been presented.
    const uint32_t edge = pixelat(200, 100);
    ASSERT_NE(edge, pixelat(200, 200));
    ASSERT_TRUE(eventually([&] {
        // Only the low 24 bits are compared, so alpha in either the page or the read-back cannot
        // cause a mismatch.
        return (headless::client_pixel(window(), 400, 200) & 0xFFFFFF) == (edge & 0xFFFFFF);
    }));
    int width = 0;
    int height = 0;
    std::vector<uint32_t> shown = headless::client_pixels(window(), &width, &height);
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 960);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Every window pixel is checked against the page pixel it was doubled from. Integer
            // halving maps both (400, 200) and (401, 201) to graph (200, 100), which is how each 2
            // x 2 block is checked against one source pixel.
            uint32_t page = pixelat(x / 2, y / 2);
            if ((shown[static_cast<size_t>(y) * width + x] & 0xFFFFFF) != (page & 0xFFFFFF)) {
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ScaledGraph, ClickAtANativeClientPointReadsAsAGraphPoint) {
    RECT native = windowstate().client;
    // The press lands at native client offset (401, 201), which is an odd position inside a block.
    // It must read as (400 / 2, 200 / 2) = (200, 100), which shows the mapping truncates rather
    // than rounds.
    headless::mouse_button(0, true, native.left + 401, native.top + 201);
    headless::mouse_button(0, false, native.left + 401, native.top + 201);
    ASSERT_TRUE(headless::wait_idle());
    std::vector<QueuedMessage> presses;
    zorcontext->mouse_queue->forEach([&](QueuedMessage* m) {
        if (m->message == WM_LBUTTONDOWN) presses.push_back(*m);
    });
    // Exactly one press must be queued: the release is a separate message, and a duplicate press
    // would show a double dispatch.
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(presses[0].lparam), 200);
    EXPECT_EQ(GET_Y_LPARAM(presses[0].lparam), 100);
    // The cursor query goes through the same scaling, so ScreenToClient also gives graph
    // coordinates rather than native ones.
    POINT at;
    ASSERT_TRUE(GetCursorPos(&at));
    ASSERT_TRUE(ScreenToClient(window(), &at));
    EXPECT_EQ(at.x, 200);
    EXPECT_EQ(at.y, 100);
}

// A huge virtual screen leaves room for any scale: the graph's blocks stay within the buffer
// bounds, a ZOR_SCALE past them is refused with one warning line, and the program runs on.
struct HugeScreenCase {
    const char* name;
    // When null, ZOR_SCALE is removed, so the scale is chosen from the screen DPI alone.
    const char* requested;  // ZOR_SCALE; null: unset
    float dpi;
    // True when exactly one warning line on stderr is expected, and no stderr output at all
    // otherwise.
    bool warns;
    friend void PrintTo(const HugeScreenCase& c, std::ostream* os) { *os << c.name; }
};

class ScaledGraphOnAHugeScreen : public HeadlessRuntime,
                                 public testing::WithParamInterface<HugeScreenCase> {};

TEST_P(ScaledGraphOnAHugeScreen, RunsWithTheScaleBounded) {
    const HugeScreenCase& c = GetParam();
    if (c.requested != nullptr) {
        setenv("ZOR_SCALE", c.requested, 1);
    } else {
        unsetenv("ZOR_SCALE");
    }
    // A 200000 x 200000 screen never limits the scale, so only the buffer bound checked below can
    // hold it back.
    headless::use(200000, 200000);
    headless::set_screen_dpi(c.dpi);
    // Capture begins before initgraph, so any scale warning printed while the window is made is
    // collected.
    testing::internal::CaptureStderr();
    initgraph(640, 480, 0);
    setpencolor(0xFFFF0000);
    drawcircle(320, 240, 100);
    waitfps(0);
    ASSERT_TRUE(headless::wait_idle(30000));  // a generous bound on a loaded machine
    const std::string warnings = testing::internal::GetCapturedStderr();
    headless::WindowState state = windowstate();
    // The scale is read back from the native client width, for example 1280 / 640 = 2.
    const int scale = clientwidth(state) / 640;
    EXPECT_GT(scale, 1);
    // The bound is 128 MiB, or 134 217 728 bytes, at four bytes per pixel. Scale 10 gives 6400 x
    // 4800 x 4 = 122 880 000 bytes and fits, while scale 11 gives 7040 x 5280 x 4 = 148 684 800
    // bytes and does not, so 150 must be cut down.
    EXPECT_LE(640LL * scale * 480 * scale * 4, 128LL << 20);
    EXPECT_EQ(clientheight(state), 480 * scale);
    ASSERT_TRUE(eventually(
        [&] {
            // Graph pixel (420, 240) is the circle's right edge (320 + 100), and it appears at
            // (420 x scale, 240 x scale) in the window.
            return (headless::client_pixel(window(), 420 * scale, 240 * scale) & 0xFFFFFF) ==
                   (pixelat(420, 240) & 0xFFFFFF);
        },
        30000));
    const size_t lines = static_cast<size_t>(std::count(warnings.begin(), warnings.end(), '\n'));
    if (c.warns) {
        // rfind with position 0 succeeds only when the text begins with the prefix.
        EXPECT_EQ(warnings.rfind("ZOR: ZOR_SCALE=", 0), 0u) << warnings;
        EXPECT_EQ(lines, 1u) << warnings;
    } else {
        EXPECT_EQ(warnings, "");
    }
    // The variable is cleared so later tests in the same process do not inherit a scale.
    unsetenv("ZOR_SCALE");
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledGraphOnAHugeScreen,
                         testing::Values(HugeScreenCase{"requested", "150", 96.0f, true},
                                         HugeScreenCase{"automatic", nullptr, 96000.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
