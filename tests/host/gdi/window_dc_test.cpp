// Device contexts of windows: drawing lands in the window's client pixels as presented, follows
// the window's current size, and stops when the window is gone.
#include <future>
#include <thread>

#include "host/gdi/window_dc.h"
#include "host/headless.h"
#include "tests/host/gdi/gdi_test_support.h"

namespace {

using gditest::Canvas;

// A thread that owns one borderless 64 x 48 window on the headless display and pumps its
// messages until the fixture ends.
class WindowOwner : public ::testing::Test {
  protected:
    // SetUp hands the window back through a promise because the owner thread creates it and must
    // keep running to pump its messages. The future's get() blocks until the handle is set, so the
    // lambda's reference to the local promise is only used while SetUp is still waiting. The final
    // check fails the test unless wait_idle(5000) returns true.
    void SetUp() override {
        headless::use();
        std::promise<HWND> created;
        // The window is created on its own thread, so its messages queue there and GetMessageW on
        // that thread is what dispatches them.
        owner_ = std::thread([&created] {
            WNDCLASSEXW window_class = {};
            window_class.cbSize = sizeof window_class;
            window_class.lpfnWndProc = DefWindowProcW;
            window_class.lpszClassName = L"GdiWindowDcTest";
            RegisterClassExW(&window_class);
            HWND window = CreateWindowExW(0, L"GdiWindowDcTest", L"gdi", WS_POPUP | WS_VISIBLE, 0,
                                          0, 64, 48, nullptr, nullptr, nullptr, nullptr);
            created.set_value(window);
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
            // A window can only be destroyed by the thread that created it, so it is destroyed
            // here after the pump stops.
            DestroyWindow(window);
        });
        window_ = created.get_future().get();
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(headless::wait_idle(5000));
    }
    void TearDown() override {
        // WM_QUIT posted to the window goes into the owner thread's queue and ends its loop; join
        // then waits for DestroyWindow to finish.
        PostMessageW(window_, WM_QUIT, 0, 0);
        owner_.join();
    }
    // Waits for the display to settle before reading, so earlier drawing is presented. Pixels come
    // back as 0x00RRGGBB: a pen of RGB(255, 255, 0) reads back as 0x00FFFF00.
    uint32_t presented(int x, int y) {
        EXPECT_TRUE(headless::wait_idle(5000));
        return headless::client_pixel(window_, x, y);
    }

    HWND window_ = nullptr;
    std::thread owner_;
};

TEST_F(WindowOwner, BlitsIntoTheClientArea) {
    Canvas picture(8, 8);
    picture.fill(0x00336699);
    HDC dc = GetDC(window_);
    ASSERT_NE(dc, nullptr);
    // The window is a borderless popup, so its client area is the full 64 x 48 created in SetUp.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 64);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 48);
    // Moves logical (0, 0) to device (10, 5). The 8 x 8 block then covers x 10..17 and y 5..12,
    // which the checks below probe at both inside corners and just outside each.
    SetViewportOrgEx(dc, 10, 5, nullptr);
    ASSERT_TRUE(BitBlt(dc, 0, 0, 8, 8, picture.dc(), 0, 0, SRCCOPY));
    // A window context can also be the source: copy that block further right.
    ASSERT_TRUE(BitBlt(dc, 20, 0, 8, 8, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(ReleaseDC(window_, dc), 1);
    // The block copied from the window itself started at logical 20, so it lands at device x 30.
    EXPECT_EQ(presented(10, 5), 0x00336699u);
    EXPECT_EQ(presented(17, 12), 0x00336699u);
    EXPECT_EQ(presented(30, 5), 0x00336699u);
    EXPECT_NE(presented(9, 5), 0x00336699u);
    EXPECT_NE(presented(18, 13), 0x00336699u);
}

TEST_F(WindowOwner, ArcsAndStretchesDrawIntoTheWindow) {
    HDC dc = GetDC(window_);
    const LOGPEN pen_description = {PS_SOLID, {1, 0}, RGB(255, 255, 0)};
    HGDIOBJ stock_pen = SelectObject(dc, CreatePenIndirect(&pen_description));
    // A start point equal to the end point makes Arc draw the whole ellipse. The box excludes its
    // right and bottom edges, so the circle spans 0..39: its leftmost point is checked at (0, 19)
    // and its rightmost at (39, 20).
    ASSERT_TRUE(Arc(dc, 0, 0, 40, 40, 40, 20, 40, 20));
    Canvas picture(2, 2);
    picture.at(0, 0) = 0x00010203;
    // Each source pixel is stretched into a 10 x 10 block starting at x 44. Source (0, 0) fills x
    // 44..53, so (53, 9) has its colour and (54, 9) belongs to source (1, 0), which was left
    // untouched.
    ASSERT_TRUE(StretchBlt(dc, 44, 0, 20, 20, picture.dc(), 0, 0, 2, 2, SRCCOPY));
    // SelectObject hands back the created pen, which is deleted only once the original pen is
    // selected again.
    DeleteObject(SelectObject(dc, stock_pen));
    ReleaseDC(window_, dc);
    EXPECT_EQ(presented(0, 19), 0x00FFFF00u);
    EXPECT_EQ(presented(39, 20), 0x00FFFF00u);
    EXPECT_EQ(presented(53, 9), 0x00010203u);
    EXPECT_EQ(presented(54, 9), 0u);
}

// The context reads the window's size at each call, not when it was made.
TEST_F(WindowOwner, FollowsTheWindowsCurrentSize) {
    HDC dc = GetDC(window_);
    // The context was obtained at 64 x 48, before this resize to 100 x 70.
    ASSERT_TRUE(SetWindowPos(window_, nullptr, 0, 0, 100, 70, SWP_NOMOVE | SWP_NOZORDER));
    ASSERT_TRUE(headless::wait_idle(5000));
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 100);
    // The 1000 x 1000 fill is cut to the client area. (99, 69) is the last pixel of the new size
    // and lies outside the old one.
    ASSERT_TRUE(BitBlt(dc, 0, 0, 1000, 1000, nullptr, 0, 0, WHITENESS));
    ReleaseDC(window_, dc);
    EXPECT_EQ(presented(99, 69), 0xFFFFFFFFu);
}

TEST_F(WindowOwner, WindowAndMemoryContextsAreReleasedTheirOwnWay) {
    HDC window_dc = GetDC(window_);
    HDC memory_dc = CreateCompatibleDC(nullptr);
    // Each kind of context has its own release call, and each call refuses the other kind.
    EXPECT_FALSE(DeleteDC(window_dc));
    EXPECT_FALSE(host::delete_window_dc(memory_dc));
    EXPECT_TRUE(host::delete_window_dc(window_dc));
    EXPECT_TRUE(DeleteDC(memory_dc));
    EXPECT_EQ(host::create_window_dc(nullptr), nullptr);
}

TEST_F(WindowOwner, DrawingAfterTheWindowIsGoneFails) {
    HDC dc = GetDC(window_);
    PostMessageW(window_, WM_QUIT, 0, 0);
    // Joining the owner thread lets it destroy the window while the context is still held.
    owner_.join();
    // TearDown posts WM_QUIT and joins owner_, so an empty thread is left here for it to join.
    owner_ = std::thread([] {});
    // Clearing the code first shows that the error code comes from BitBlt.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(BitBlt(dc, 0, 0, 4, 4, nullptr, 0, 0, WHITENESS));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(Arc(dc, 0, 0, 4, 4, 0, 0, 0, 0));
    // A context whose window is gone can still be released.
    EXPECT_TRUE(host::delete_window_dc(dc));
}

}  // namespace
