// Mouse input as injected through the headless display: routing, client coordinates,
// capture, the wheel, double clicks, the cursor.
#include <gtest/gtest.h>

#include "tests/host/user/ui_thread.h"

namespace {

using usertest::UiThread;

// The window's outer top-left corner, in screen coordinates.
constexpr int kLeft = 100;
constexpr int kTop = 100;
constexpr int kClientX = kLeft + 4;  // frame
constexpr int kClientY = kTop + 27;  // frame and caption

class Mouse : public testing::Test {
  protected:
    // The class style is passed on to the UI thread's window class, so a derived fixture can
    // enable double clicks.
    explicit Mouse(UINT class_style = CS_HREDRAW | CS_VREDRAW) : ui_(class_style) {}

    void SetUp() override {
        window_ = ui_.create(WS_CAPTION | WS_VISIBLE, kLeft, kTop, 208, 227);
        ASSERT_NE(window_, nullptr);
        ui_.settle();
        ui_.clear_log();
    }

    UiThread ui_;
    HWND window_ = nullptr;
};

// A screen point over the client area arrives as client coordinates: kClientX + 10 is 114 on
// screen and 10 in the client. WM_SETCURSOR comes first, with the hit-test code in its low word
// and the triggering mouse message in its high word.
TEST_F(Mouse, MoveOverTheClientAreaGivesClientCoordinatesAfterSetCursor) {
    headless::mouse_move(kClientX + 10, kClientY + 20);
    ui_.settle();
    EXPECT_EQ(ui_.sequence({WM_SETCURSOR, WM_MOUSEMOVE}),
              (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE}));
    auto cursor = ui_.logged(WM_SETCURSOR);
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(LOWORD(cursor[0].lparam), HTCLIENT);
    EXPECT_EQ(HIWORD(cursor[0].lparam), WM_MOUSEMOVE);
    auto moves = ui_.logged(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(moves[0].lparam), 10);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].lparam), 20);
    POINT at;
    ASSERT_TRUE(GetCursorPos(&at));
    EXPECT_EQ(at.x, kClientX + 10);
    EXPECT_EQ(at.y, kClientY + 20);
}

// kTop + 10 is 110, which lies inside the 27-pixel band above the client area. Non-client messages
// keep screen coordinates.
TEST_F(Mouse, PressOnTheCaptionIsANonClientMessage) {
    headless::mouse_button(0, true, kLeft + 50, kTop + 10);
    headless::mouse_button(0, false, kLeft + 50, kTop + 10);
    ui_.settle();
    EXPECT_TRUE(ui_.logged(WM_LBUTTONDOWN).empty());
    auto presses = ui_.logged(WM_NCLBUTTONDOWN);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].wparam, WPARAM{HTCAPTION});
    EXPECT_EQ(GET_X_LPARAM(presses[0].lparam), kLeft + 50);  // screen coordinates
}

TEST_F(Mouse, CapturedMouseGetsNegativeClientCoordinatesOutsideTheWindow) {
    // Capture is set on press and released on release, so moves in between follow the window
    // wherever the pointer goes.
    ui_.set_override([](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN) SetCapture(window);
        if (message == WM_LBUTTONUP) ReleaseCapture();
        return std::nullopt;
    });
    headless::mouse_button(0, true, kClientX + 5, kClientY + 5);
    ui_.settle();
    EXPECT_TRUE(headless::state(window_).mouse_captured);
    EXPECT_EQ(ui_.run([] { return GetCapture(); }), window_);
    EXPECT_EQ(GetCapture(), nullptr);  // the capture belongs to the UI thread
    headless::mouse_move(kLeft - 30, kTop - 40);
    ui_.settle();
    auto moves = ui_.logged(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].window, window_);
    // Outside the window the client coordinates go negative: x = 70 - 104 = -134, and y = 60 - 127
    // = -67.
    EXPECT_EQ(GET_X_LPARAM(moves[0].lparam), kLeft - 30 - kClientX);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].lparam), kTop - 40 - kClientY);
    // The left button is still held, so the move reports MK_LBUTTON.
    EXPECT_EQ(moves[0].wparam & MK_LBUTTON, WPARAM{MK_LBUTTON});
    headless::mouse_button(0, false, kLeft - 30, kTop - 40);
    ui_.settle();
    EXPECT_EQ(ui_.logged(WM_LBUTTONUP).size(), 1u);
    EXPECT_FALSE(headless::state(window_).mouse_captured);
    EXPECT_EQ(ui_.run([] { return GetKeyState(VK_LBUTTON) & 0x8000; }), 0);
}

TEST_F(Mouse, MoveOutsideEveryWindowWithoutCaptureGoesNowhere) {
    // Point (5, 5) lies above and to the left of the window, and nothing holds capture, so no
    // window receives the move.
    headless::mouse_move(5, 5);
    ui_.settle();
    EXPECT_TRUE(ui_.logged(WM_MOUSEMOVE).empty());
}

TEST_F(Mouse, WheelCarriesScreenCoordinatesAndSignedDelta) {
    // The wheel message goes to the focus window, not to the window under the point. Its lParam
    // keeps screen coordinates, and the signed delta is in the high word of wParam.
    headless::mouse_wheel(-WHEEL_DELTA, 10, 20);  // outside the window: still the focus window
    ui_.settle();
    auto wheels = ui_.logged(WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 1u);
    EXPECT_EQ(wheels[0].window, window_);
    EXPECT_EQ(static_cast<short>(HIWORD(wheels[0].wparam)), -WHEEL_DELTA);
    EXPECT_EQ(GET_X_LPARAM(wheels[0].lparam), 10);
    EXPECT_EQ(GET_Y_LPARAM(wheels[0].lparam), 20);
    POINT client{GET_X_LPARAM(wheels[0].lparam), GET_Y_LPARAM(wheels[0].lparam)};
    ScreenToClient(window_, &client);
    // Converting to client coordinates gives 10 - 104 = -94.
    EXPECT_EQ(client.x, 10 - kClientX);
}

TEST_F(Mouse, WithoutDoubleClickStyleTwoPressesStayPresses) {
    for (int i = 0; i < 2; ++i) {
        headless::mouse_button(0, true, kClientX + 1, kClientY + 1);
        headless::mouse_button(0, false, kClientX + 1, kClientY + 1);
    }
    ui_.settle();
    EXPECT_EQ(ui_.logged(WM_LBUTTONDOWN).size(), 2u);
    EXPECT_TRUE(ui_.logged(WM_LBUTTONDBLCLK).empty());
}

class DoubleClickMouse : public Mouse {
  protected:
    DoubleClickMouse() : Mouse(CS_DBLCLKS) {}
};

// Button 1 is the right button. Within the double-click interval, the second press becomes
// WM_RBUTTONDBLCLK, followed by its own button-up.
TEST_F(DoubleClickMouse, SecondQuickPressIsADoubleClick) {
    for (int i = 0; i < 2; ++i) {
        headless::mouse_button(1, true, kClientX + 1, kClientY + 1);
        headless::mouse_button(1, false, kClientX + 1, kClientY + 1);
    }
    ui_.settle();
    EXPECT_EQ(ui_.sequence({WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK}),
              (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_RBUTTONUP}));
}

TEST_F(Mouse, CursorSetToNullIsHiddenOverTheWindow) {
    EXPECT_TRUE(headless::state(window_).cursor_visible);
    ui_.set_override([](HWND, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
        if (message != WM_SETCURSOR) return std::nullopt;
        // The cursor is hidden over the client area and the arrow is shown elsewhere. Returning
        // TRUE stops further WM_SETCURSOR processing, so the default handling does not restore the
        // cursor.
        SetCursor(LOWORD(lparam) == HTCLIENT ? nullptr : LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    });
    headless::mouse_move(kClientX + 10, kClientY + 10);
    ui_.settle();
    EXPECT_FALSE(headless::state(window_).cursor_visible);
    headless::mouse_move(kLeft + 50, kTop + 10);  // over the caption
    ui_.settle();
    EXPECT_TRUE(headless::state(window_).cursor_visible);
}

TEST(StockImages, StandardIdsGiveHandlesAndModulesGiveNothing) {
    headless::use();
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    EXPECT_NE(arrow, nullptr);
    // Loading a standard cursor twice returns the same shared handle.
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);
    EXPECT_NE(LoadIconW(nullptr, IDI_WINLOGO), nullptr);
    EXPECT_NE(LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE), nullptr);
    // With a null module, only standard ids give images; id 1 is not one of them.
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
    // An arbitrary non-null pointer is used as the module handle. Loading from it is expected to
    // give nothing.
    auto module = reinterpret_cast<HINSTANCE>(&arrow);
    EXPECT_EQ(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE), nullptr);
}

}  // namespace
