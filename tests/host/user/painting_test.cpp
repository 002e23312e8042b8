// Invalidation, WM_PAINT, BeginPaint/EndPaint and UpdateWindow.
#include <gtest/gtest.h>

#include "tests/host/user/ui_thread.h"

namespace {

using usertest::UiThread;

TEST(Painting, ShowingAWindowPaintsItOnceAndBeginPaintValidates) {
    UiThread ui;
    HWND window = ui.create(WS_CAPTION | WS_VISIBLE, 0, 0, 100, 100);
    ui.settle();
    // The default WM_PAINT validates, so a single WM_PAINT follows the show.
    EXPECT_EQ(ui.logged(WM_PAINT).size(), 1u);
    EXPECT_EQ(ui.logged(WM_ERASEBKGND).size(), 1u);
    // Invalidating with FALSE as the erase flag causes another paint without an erase.
    ASSERT_TRUE(InvalidateRect(window, nullptr, FALSE));
    ui.settle();
    EXPECT_EQ(ui.logged(WM_PAINT).size(), 2u);
    EXPECT_EQ(ui.logged(WM_ERASEBKGND).size(), 1u);  // no erase was asked for
}

TEST(Painting, BeginPaintReportsTheUpdateArea) {
    UiThread ui;
    RECT painted{};
    // The update rectangle is recorded between BeginPaint and EndPaint. Calling EndPaint validates
    // the window, so no further WM_PAINT follows.
    ui.set_override([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT) return std::nullopt;
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        painted = paint.rcPaint;
        EndPaint(window, &paint);
        return 0;
    });
    HWND window = ui.create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    ui.settle();
    RECT area{10, 20, 30, 40};
    ui.run([&] {
        InvalidateRect(window, &area, FALSE);
        RECT more{200, 0, 300, 10};  // outside the client area: ignored
        InvalidateRect(window, &more, FALSE);
    });
    ui.settle();
    // The rectangle outside the 100x100 client area adds nothing, so the update area stays exactly
    // the first rectangle.
    EXPECT_EQ(painted.left, 10);
    EXPECT_EQ(painted.top, 20);
    EXPECT_EQ(painted.right, 30);
    EXPECT_EQ(painted.bottom, 40);
}

TEST(Painting, ValidateRectCancelsThePaint) {
    UiThread ui;
    HWND window = ui.create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    ui.settle();
    ui.clear_log();
    // Both calls run in one turn on the UI thread, so the window is validated before the loop can
    // retrieve any WM_PAINT.
    ui.run([&] {
        InvalidateRect(window, nullptr, TRUE);
        ValidateRect(window, nullptr);
    });
    ui.settle();
    EXPECT_TRUE(ui.logged(WM_PAINT).empty());
}

TEST(Painting, UpdateWindowPaintsBeforeReturningFromAnyThread) {
    UiThread ui;
    HWND window = ui.create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    ui.settle();
    // On the owning thread, UpdateWindow sends WM_PAINT directly, so the paint from showing plus
    // this one make 2 before the call returns.
    size_t paints_inside = ui.run([&] {
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
        return ui.logged(WM_PAINT).size();
    });
    EXPECT_EQ(paints_inside, 2u);
    // From another thread the owner answers it while the caller waits.
    ui.run([&] { ValidateRect(window, nullptr); });
    ASSERT_TRUE(InvalidateRect(window, nullptr, FALSE));
    ASSERT_TRUE(UpdateWindow(window));
    EXPECT_GE(ui.logged(WM_PAINT).size(), 3u);
}

TEST(Painting, HiddenWindowsAreNotPainted) {
    UiThread ui;
    // The window is never shown, so invalidating it produces no WM_PAINT.
    HWND window = ui.create(WS_POPUP, 0, 0, 100, 100);
    InvalidateRect(window, nullptr, TRUE);
    ui.settle();
    EXPECT_TRUE(ui.logged(WM_PAINT).empty());
}

}  // namespace
