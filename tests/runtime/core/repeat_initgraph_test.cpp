// A repeat initgraph replaces the pages and the paint buffer while the UI thread keeps painting
// from them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/headless_runtime.h"

namespace {

using testsupport::eventually;
using testsupport::HeadlessRuntime;

class RepeatInitgraph : public HeadlessRuntime {};

// Keeps the UI thread painting until stopped: every paint copies the visual page.
class UiThreadPressure {
  public:
    explicit UiThreadPressure(HWND window)
        : worker([this, window] {
              while (!stop.load()) {
                  InvalidateRect(window, nullptr, FALSE);
                  std::this_thread::yield();
              }
          }) {}
    ~UiThreadPressure() {
        stop.store(true);
        worker.join();
    }

  private:
    std::atomic<bool> stop{false};
    std::thread worker;
};

TEST_F(RepeatInitgraph, ResizingAgainstTheUiThreadLeavesAWorkingWindow) {
#ifdef _WIN32
    // Each resize there waits for the window manager.
    constexpr int kResizes = 100;
#else
    constexpr int kResizes = 2000;
#endif
    initgraph(640, 480, 0);
    {
        UiThreadPressure pressure(window());
        for (int i = 0; i < kResizes; ++i) {
            setshowpage(0);
            drawcircle(100, 100, 50, nullptr);
            initgraph(i % 2 ? 800 : 640, i % 2 ? 600 : 480, 0);
        }
    }
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_EQ(context().pages[0]->width, 800);
    EXPECT_EQ(context().pages[0]->height, 600);
    PIMAGE page = context().pages[0];
    page->pixels[590 * page->width + 790] = 0x00345678;
    context().update_mark = 0;
    EXPECT_TRUE(eventually([] {
        return headless::client_pixel(zorcontext->hwnd, 790, 590) == 0x00345678;
    })) << "the UI thread still presents the resized page";
}

}  // namespace
