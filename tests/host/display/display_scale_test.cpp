// The display scale: how ZOR_SCALE and the screen's resolution choose it, pixels shown as
// blocks, and windows at native size while the program sees its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "host/display/display_scale.h"
#include "host/display/scaled_display.h"
#include "tests/host/user/ui_thread.h"

namespace {

struct ScaleCase {
    const char* requested;  // ZOR_SCALE, null: unset
    float dpi;
    host::ScreenSize screen;
    int scale;
    bool warns;
};

constexpr host::ScreenSize k4k{3840, 2160};
constexpr host::ScreenSize kFullHd{1920, 1080};
constexpr host::ScreenSize kHuge{200000, 200000};  // a virtual screen

const ScaleCase kCases[] = {
    {nullptr, 0.0f, k4k, 1, false},    // no resolution reported
    {nullptr, 96.0f, k4k, 1, false},   // an ordinary screen
    {nullptr, 143.0f, k4k, 1, false},  // just under 1.5 x 96
    {nullptr, 144.0f, k4k, 2, false},  // 1.5 x 96 shows two pixels each way
    {nullptr, 200.0f, k4k, 2, false},  // rounded down
    {nullptr, 300.0f, k4k, 3, false},
    {nullptr, 960.0f, k4k, 4, false},  // as much as a 640 x 480 graph leaves room for
    {"", 192.0f, k4k, 2, false},       // empty is unset
    {"1", 192.0f, k4k, 1, false},      // scaling turned off
    {"2", 0.0f, k4k, 2, false},
    {"3", 96.0f, k4k, 3, false},
    {"0", 0.0f, k4k, 1, true},
    {"-2", 192.0f, k4k, 2, true},  // ignored: the resolution decides
    {"two", 0.0f, k4k, 1, true},
    {"2x", 0.0f, k4k, 1, true},
    {"3", 0.0f, kFullHd, 2, true},  // 3 x 480 is taller than the screen
    {"99999999999999999999999", 0.0f, kFullHd, 2, true},
    {"2", 0.0f, {800, 600}, 1, true},
    {nullptr, 192.0f, {800, 600}, 1, false},
    // 10 x 640 x 480 pixels is the most within 128 MiB.
    {"10", 0.0f, kHuge, 10, false},
    {"11", 0.0f, kHuge, 10, true},
    {"150", 0.0f, kHuge, 10, true},
    {"99999999999999999999999", 0.0f, kHuge, 10, true},
    {nullptr, 96000.0f, kHuge, 10, false},
};

TEST(DisplayScale, ChoiceFromTheVariableTheResolutionAndTheScreen) {
    for (const ScaleCase& c : kCases) {
        std::string label = std::string(c.requested ? c.requested : "(unset)") + " at " +
                            std::to_string(c.dpi) + " dpi, " + std::to_string(c.screen.width) +
                            " x " + std::to_string(c.screen.height);
        testing::internal::CaptureStderr();
        int scale = host::choose_display_scale(c.requested, c.dpi, c.screen);
        std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(scale, c.scale) << label;
        if (c.warns) {
            EXPECT_EQ(warning.rfind("ZOR: ZOR_SCALE=", 0), 0u) << label << ": " << warning;
            EXPECT_EQ(warning.find('\n'), warning.size() - 1) << label << ": " << warning;
        } else {
            EXPECT_EQ(warning, "") << label;
        }
    }
}

TEST(DisplayScale, LargestScaleWithinTheBufferBounds) {
    struct BoundCase {
        int width;
        int height;
        int scale;
    };
    const BoundCase cases[] = {
        {640, 480, 10},       // 6400 x 4800 x 4 bytes: 117 MiB
        {1, 1, 5792},         // the byte bound: 5792 x 5792 x 4 bytes
        {0, 0, 5792},         // an empty picture counts as one pixel
        {16384, 1, 1},        // a side at the bound already
        {2000, 1, 8},         // the side bound: 16000
        {2000, 1500, 3},      // the byte bound: 6000 x 4500
        {4096, 4096, 1},      // scale 2 would take 256 MiB
        {100000, 100000, 1},  // past both at scale 1: shown unscaled
    };
    for (const BoundCase& c : cases) {
        EXPECT_EQ(host::largest_bounded_scale(c.width, c.height), c.scale)
            << c.width << " x " << c.height;
    }
}

TEST(DisplayScale, PixelsBecomeBlocks) {
    const uint32_t pixels[] = {1, 2, 3, 4, 5, 6};  // 3 x 2
    std::vector<uint32_t> out;
    host::scale_pixels(pixels, 3, 2, 3, out);
    ASSERT_EQ(out.size(), 9u * 6u);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(out[y * 9 + x], pixels[(y / 3) * 3 + x / 3]) << x << ", " << y;
        }
    }
}

constexpr int kLeft = 100;
constexpr int kTop = 100;
constexpr int kClientX = kLeft + 4;  // frame
constexpr int kClientY = kTop + 27;  // frame and caption

// A 400 x 300 client area at (104, 127) on a 3840 x 2160 virtual screen.
class ScaledWindow : public testing::Test {
  protected:
    void start(const char* scale, float dpi) {  // scale null: ZOR_SCALE unset
        if (scale != nullptr) {
            setenv("ZOR_SCALE", scale, 1);
        } else {
            unsetenv("ZOR_SCALE");
        }
        ui_ = std::make_unique<usertest::UiThread>();
        headless::use(k4k.width, k4k.height);
        headless::set_screen_dpi(dpi);
        window_ = ui_->create(WS_CAPTION | WS_VISIBLE, kLeft, kTop, 408, 331);
        ASSERT_NE(window_, nullptr);
        ui_->settle();
        ui_->clear_log();
    }

    std::unique_ptr<usertest::UiThread> ui_;
    HWND window_ = nullptr;
};

TEST_F(ScaledWindow, NativeWindowIsTwiceAsLargeWhileTheProgramSeesItsOwnSize) {
    start("2", 0.0f);
    RECT native = headless::state(window_).client;
    EXPECT_EQ(native.left, 2 * kClientX);
    EXPECT_EQ(native.top, 2 * kClientY);
    EXPECT_EQ(native.right - native.left, 800);
    EXPECT_EQ(native.bottom - native.top, 600);
    RECT client;
    ASSERT_TRUE(GetClientRect(window_, &client));
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 300);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    int width = 0;
    int height = 0;
    headless::client_pixels(window_, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
}

TEST_F(ScaledWindow, NativeClientPointsAreDividedBack) {
    start("2", 0.0f);
    RECT native = headless::state(window_).client;
    headless::mouse_button(0, true, native.left + 401, native.top + 201);
    headless::mouse_button(0, false, native.left + 401, native.top + 201);
    headless::mouse_wheel(WHEEL_DELTA, native.left + 1, native.top + 3);
    ui_->settle();
    auto presses = ui_->logged(WM_LBUTTONDOWN);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(presses[0].lparam), 200);
    EXPECT_EQ(GET_Y_LPARAM(presses[0].lparam), 100);
    auto wheel = ui_->logged(WM_MOUSEWHEEL);
    ASSERT_EQ(wheel.size(), 1u);  // the wheel gives screen coordinates
    EXPECT_EQ(GET_X_LPARAM(wheel[0].lparam), kClientX);
    EXPECT_EQ(GET_Y_LPARAM(wheel[0].lparam), kClientY + 1);
    // Left of and above the window, the division rounds down.
    ui_->set_override([](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN) SetCapture(window);
        return std::nullopt;
    });
    headless::mouse_button(0, true, native.left + 2, native.top + 2);
    ui_->settle();
    headless::mouse_move(-3, -1);
    ui_->settle();
    auto moves = ui_->logged(WM_MOUSEMOVE);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(GET_X_LPARAM(moves.back().lparam), -2 - kClientX);
    EXPECT_EQ(GET_Y_LPARAM(moves.back().lparam), -1 - kClientY);
}

// A window whose blocks would pass the buffer bounds at the display scale is shown at the
// largest scale within them, with one warning line, and the program goes on.
TEST(ScaledWindowOnAHugeScreen, ABlockPictureBeyondTheBoundsIsShownSmaller) {
    setenv("ZOR_SCALE", "10", 1);
    usertest::UiThread ui;
    headless::use(kHuge.width, kHuge.height);
    testing::internal::CaptureStderr();
    HWND window = ui.create(WS_POPUP | WS_VISIBLE, 0, 0, 2000, 1500);
    ASSERT_NE(window, nullptr);
    ui.settle();
    InvalidateRect(window, nullptr, FALSE);
    ui.settle();
    std::string warnings = testing::internal::GetCapturedStderr();
    RECT native = headless::state(window).client;
    EXPECT_EQ(native.right - native.left, 10 * 2000) << "the window keeps the display scale";
    int width = 0;
    int height = 0;
    headless::client_pixels(window, &width, &height);
    EXPECT_EQ(width, 3 * 2000);
    EXPECT_EQ(height, 3 * 1500);
    EXPECT_EQ(warnings.rfind("ZOR: ZOR_SCALE: a 2000 x 1500 window at scale 10", 0), 0u)
        << warnings;
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    unsetenv("ZOR_SCALE");
}

TEST_F(ScaledWindow, ResolutionScalesUnlessTheVariableTurnsItOff) {
    start(nullptr, 192.0f);
    RECT native = headless::state(window_).client;
    EXPECT_EQ(native.right - native.left, 800);
    ui_.reset();
    start("1", 192.0f);
    native = headless::state(window_).client;
    EXPECT_EQ(native.right - native.left, 400);
}

}  // namespace
