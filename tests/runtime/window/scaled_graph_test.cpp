// The graph under ZOR_SCALE=2 on a large virtual screen: shown at twice its size with each
// pixel doubled, while the program sees its own size and its own mouse coordinates.
#include <gtest/gtest.h>

#include <cstdlib>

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
    RECT client;
    ASSERT_TRUE(GetClientRect(window(), &client));
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    EXPECT_EQ(imagewidth(), 640);
    EXPECT_EQ(imageheight(), 480);

    setpencolor(0xFFFF0000);
    // Each drawing call lowers the update mark; once it runs out, the timer presents.
    for (int i = 0; i < 255; ++i) drawcircle(200, 200, 100);
    const uint32_t edge = pixelat(200, 100);
    ASSERT_NE(edge, pixelat(200, 200));
    ASSERT_TRUE(eventually([&] {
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
    headless::mouse_button(0, true, native.left + 401, native.top + 201);
    headless::mouse_button(0, false, native.left + 401, native.top + 201);
    ASSERT_TRUE(headless::wait_idle());
    std::vector<QueuedMessage> presses;
    zorcontext->mouse_queue->forEach([&](QueuedMessage* m) {
        if (m->message == WM_LBUTTONDOWN) presses.push_back(*m);
    });
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(presses[0].lparam), 200);
    EXPECT_EQ(GET_Y_LPARAM(presses[0].lparam), 100);
    POINT at;
    ASSERT_TRUE(GetCursorPos(&at));
    ASSERT_TRUE(ScreenToClient(window(), &at));
    EXPECT_EQ(at.x, 200);
    EXPECT_EQ(at.y, 100);
}

}  // namespace
