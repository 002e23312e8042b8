// The headless display: the close box, exposure, presented pixels, the input-method spot,
// message boxes, the choice of back end, and input points under a display scale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "host/display/display.h"
#include "host/display/headless/headless_display.h"
#include "host/user/window_surface.h"
#include "tests/host/user/ui_thread.h"
#include "tests/support/child_process.h"

namespace {

using usertest::UiThread;

// Opaque black, with the alpha in the top byte.
constexpr uint32_t kBlack = 0xFF000000u;

// Locks the window's surface, fills all width times height words, then unlocks. A failed lock
// assertion returns only from this helper, so the calling test keeps running and the failure is
// recorded.
void fill_client(HWND window, uint32_t colour) {
    host::SurfaceView view;
    ASSERT_TRUE(host::lock_window_surface(window, view));
    std::fill_n(view.pixels, static_cast<size_t>(view.width) * view.height, colour);
    host::unlock_window_surface(window);
}

TEST(CloseBox, PressCloseSendsWmCloseWhichDestroysByDefault) {
    UiThread ui;
    HWND window = ui.create(WS_CAPTION | WS_VISIBLE, 0, 0, 100, 100);
    headless::press_close(window);
    ui.settle();
    // Both messages must be logged, in this order.
    EXPECT_EQ(ui.sequence({WM_CLOSE, WM_DESTROY}), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(window));
}

TEST(CloseBox, AWindowAnsweringWmCloseStays) {
    UiThread ui;
    // Answering WM_CLOSE with a value instead of nullopt keeps the default handling, which
    // destroys the window, from running.
    ui.set_override([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CLOSE) return 0;
        return std::nullopt;
    });
    HWND window = ui.create(WS_CAPTION | WS_VISIBLE, 0, 0, 100, 100);
    headless::press_close(window);
    ui.settle();
    EXPECT_EQ(ui.logged(WM_CLOSE).size(), 1u);
    EXPECT_TRUE(IsWindow(window));
}

TEST(Exposure, ExposeAsksForARepaint) {
    UiThread ui;
    HWND window = ui.create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    ui.settle();
    // The log is cleared after the first settle, so the paint that follows creation is not counted
    // and exactly one WM_PAINT must come from the exposure.
    ui.clear_log();
    headless::expose(window);
    ui.settle();
    EXPECT_EQ(ui.logged(WM_PAINT).size(), 1u);
}

TEST(Presentation, DrawnPixelsArePresentedFromAnyThread) {
    UiThread ui;
    HWND window = ui.create(WS_CAPTION | WS_VISIBLE, 0, 0, 108, 77);
    ui.settle();
    fill_client(window, 0xFF123456u);  // on this thread; the owner presents
    ui.settle();
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels = headless::client_pixels(window, &width, &height);
    // A 108 by 77 captioned window leaves a 100 by 46 client area, so the frame takes 8 pixels
    // across and the frame and caption take 31 down.
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 46);
    ASSERT_EQ(pixels.size(), 100u * 46u);
    EXPECT_EQ(pixels.front(), 0xFF123456u);
    EXPECT_EQ(pixels.back(), 0xFF123456u);
}

TEST(Presentation, ResizingKeepsPixelsAndBlackensNewArea) {
    UiThread ui;
    ui.set_override([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_ERASEBKGND) return 1;  // leave the pixels alone
        return std::nullopt;
    });
    HWND window = ui.create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    // The fill runs on the UI thread. The window then grows from 10 by 10 to 20 by 15, so (9,9)
    // keeps the red, and the new column at x 10 and the new row at y 14 must be black.
    ui.run([&] { fill_client(window, 0xFFFF0000u); });
    ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, 20, 15, SWP_NOMOVE | SWP_NOZORDER));
    ui.settle();
    EXPECT_EQ(headless::client_pixel(window, 9, 9), 0xFFFF0000u);
    EXPECT_EQ(headless::client_pixel(window, 10, 0), kBlack);
    EXPECT_EQ(headless::client_pixel(window, 0, 14), kBlack);
}

TEST(Presentation, ChildWindowsShowInTheirParentsPicture) {
    UiThread ui;
    ui.set_override([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_ERASEBKGND) return 1;
        return std::nullopt;
    });
    HWND parent = ui.create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HWND child = ui.create(WS_CHILD | WS_VISIBLE, 10, 20, 5, 5, parent);
    ui.run([&] {
        fill_client(parent, 0xFF0000FFu);
        fill_client(child, 0xFF00FF00u);
    });
    ui.settle();
    // The child at (10,20), 5 by 5, covers parent pixels x 10 to 14 and y 20 to 24. The checks sit
    // just inside its corners and just outside them at (9,20) and (15,25).
    EXPECT_EQ(headless::client_pixel(parent, 9, 20), 0xFF0000FFu);
    EXPECT_EQ(headless::client_pixel(parent, 10, 20), 0xFF00FF00u);
    EXPECT_EQ(headless::client_pixel(parent, 14, 24), 0xFF00FF00u);
    EXPECT_EQ(headless::client_pixel(parent, 15, 25), 0xFF0000FFu);
    int width = 0;
    EXPECT_EQ(headless::client_pixels(child, &width).front(), 0xFF00FF00u);
    EXPECT_EQ(width, 5);
    EXPECT_TRUE(headless::state(child).visible);
}

TEST(Presentation, DefaultEraseFillsWithTheWindowColour) {
    UiThread ui;
    HWND window = ui.create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    ui.settle();
    // Without the override, the default erase leaves the client area white.
    EXPECT_EQ(headless::client_pixel(window, 5, 5), 0xFFFFFFFFu);
}

TEST(Presentation, WindowDcDrawsIntoTheClientArea) {
    UiThread ui;
    HWND window = ui.create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    ui.settle();
    ui.run([&] {
        HDC dc = GetDC(window);
        ASSERT_NE(dc, nullptr);
        // BLACKNESS uses no source, so a null source device context is accepted.
        BitBlt(dc, 0, 0, 10, 10, nullptr, 0, 0, BLACKNESS);
        EXPECT_EQ(ReleaseDC(window, dc), 1);
    });
    ui.settle();
    // Only the colour bits are compared, so the alpha byte does not matter.
    EXPECT_EQ(headless::client_pixel(window, 3, 3) & 0xFFFFFF, 0u);
}

TEST(InputMethod, CompositionPointBecomesTheTextInputSpot) {
    UiThread ui;
    HWND window = ui.create(WS_CAPTION | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = ui.create(WS_CHILD | WS_VISIBLE, 5, 6, 20, 20, window);
    ui.run([&] {
        HIMC context = ImmGetContext(child);
        ASSERT_NE(context, nullptr);
        COMPOSITIONFORM form{CFS_POINT, {12, 34}, {}};
        EXPECT_TRUE(ImmSetCompositionWindow(context, &form));
        EXPECT_TRUE(ImmReleaseContext(child, context));
        // The context was taken from the child, so releasing it against the top-level window must
        // fail, and setting a composition window on a null context must fail too.
        EXPECT_FALSE(ImmReleaseContext(window, context));
        EXPECT_FALSE(ImmSetCompositionWindow(nullptr, &form));
    });
    ui.settle();
    auto native = host::current_headless_display()->native(window);
    ASSERT_TRUE(native.has_value());
    EXPECT_EQ(native->text_spot.x, 12 + 5);  // in the top-level client area
    EXPECT_EQ(native->text_spot.y, 34 + 6);
}

TEST(MessageBox, HeadlessWritesCaptionAndTextToStderr) {
    auto result = testsupport::run_in_child([] {
        headless::use();
        int answer =
            MessageBoxW(nullptr, L"Something \u00fcber failed", L"ZOR ERROR message", MB_ICONERROR);
        // The child exits with 0 only when the box returned IDOK and with 3 otherwise. _Exit skips
        // destructors and exit handlers.
        std::_Exit(answer == IDOK ? 0 : 3);
    });
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_NE(result.stderr_text.find("ZOR ERROR message"), std::string::npos);
    // ü must reach stderr as the UTF-8 bytes C3 BC. The literal is split because "ber" would
    // otherwise continue the hex escape, since b and e are hex digits.
    EXPECT_NE(result.stderr_text.find("Something \xc3\xbc"
                                      "ber failed"),
              std::string::npos);
}

// A back end that reports pointer moves in native screen coordinates, as SDL's does, knowing
// nothing of the display scale.
class NativeReporter : public host::HeadlessDisplay {
  public:
    explicit NativeReporter(host::ScreenSize screen) : HeadlessDisplay(screen) {}
    // Moves go straight into the display's input with no scaling of their own, so any division
    // happens in the scaled display.
    void report_move(POINT native) { input().mouse_move(native); }
};

TEST(InputScaling, TheScaledDisplayDividesWhatItsBackEndReportsRoundingDown) {
    // The scale is set before the display is installed, and the test confirms that it took effect.
    setenv("ZOR_SCALE", "3", 1);
    auto back_end = std::make_unique<NativeReporter>(host::ScreenSize{1920, 1440});
    NativeReporter& reporter = *back_end;
    host::install_display(std::move(back_end));
    ASSERT_EQ(host::display_scale(), 3);
    struct Case {
        POINT native;
        POINT logical;
    };
    // Division rounds toward minus infinity: 299/3 gives 99, 1919/3 gives 639, -1/3 gives -1
    // rather than 0, and -4/3 gives -2. The 1920 by 1440 screen is therefore 640 by 480 logical.
    const Case cases[] = {
        {{0, 0}, {0, 0}},           {{2, 3}, {0, 1}},     {{601, 299}, {200, 99}},
        {{1919, 1439}, {639, 479}}, {{-1, -3}, {-1, -1}}, {{-4, -6}, {-2, -2}},
    };
    for (const Case& c : cases) {
        reporter.report_move(c.native);
        POINT at{};
        ASSERT_TRUE(GetCursorPos(&at));
        EXPECT_EQ(at.x, c.logical.x) << "native " << c.native.x << ", " << c.native.y;
        EXPECT_EQ(at.y, c.logical.y) << "native " << c.native.x << ", " << c.native.y;
    }
    unsetenv("ZOR_SCALE");
}

// Scaled reports from the back end's thread and drawing through a window device context from
// another, thousands of times, while the UI thread takes the moves and presents the pixels.
TEST(InputScaling, ReportsAndWindowDrawingAgainstTheUiThread) {
    setenv("ZOR_SCALE", "2", 1);
    auto back_end = std::make_unique<NativeReporter>(host::ScreenSize{1920, 1080});
    NativeReporter& reporter = *back_end;
    host::install_display(std::move(back_end));
    UiThread ui;
    HWND window = ui.create(WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
    ui.settle();
    ASSERT_EQ(host::display_scale(), 2);
    // The drawing thread sets logical pixel (i mod 200, (i/200) mod 100), so its 4000 rounds fill
    // 20 rows.
    constexpr int kRounds = 4000;
    std::thread drawing([&] {
        for (int i = 0; i < kRounds; ++i) {
            HDC dc = GetDC(window);
            ASSERT_NE(dc, nullptr);
            SetPixelV(dc, i % 200, (i / 200) % 100, RGB(i & 0xFF, 0x40, 0x80));
            ReleaseDC(window, dc);
        }
    });
    // Native x 2*(i mod 200)+1 halves, rounding down, to i mod 200, and y 57 halves to 28. The
    // last move, i=3999, gives x 199.
    for (int i = 0; i < kRounds; ++i) reporter.report_move(POINT{2 * (i % 200) + 1, 57});
    drawing.join();
    ui.settle();
    std::vector<usertest::Logged> moves = ui.logged(WM_MOUSEMOVE);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(GET_X_LPARAM(moves.back().lparam), (kRounds - 1) % 200);
    EXPECT_EQ(GET_Y_LPARAM(moves.back().lparam), 28);
    const int last = kRounds - 1;
    // The last drawn logical pixel (199,19) is read at the doubled position (398,38). 3999 & 0xFF
    // is 0x9F, so red lands in bits 16 to 23 and the expected colour is 0x9F4080.
    EXPECT_EQ(
        headless::client_pixel(window, 2 * (last % 200), 2 * ((last / 200) % 100)) & 0xFFFFFFu,
        (static_cast<uint32_t>(last & 0xFF) << 16) | 0x4080u);
    unsetenv("ZOR_SCALE");
}

TEST(DisplayChoice, UnknownNameIsRefusedNamingTheVariable) {
    // Run in a child because an unknown name ends the process with exit code 1, and the message
    // must name both ZOR_DISPLAY and the rejected name.
    auto result = testsupport::run_in_child([] { host::create_display("no-such-display"); });
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.stderr_text.find("ZOR_DISPLAY"), std::string::npos);
    EXPECT_NE(result.stderr_text.find("no-such-display"), std::string::npos);
}

TEST(DisplayChoice, HeadlessByNameAndAsFallbackForTheDefault) {
    auto named = host::create_display("headless");
    EXPECT_NE(dynamic_cast<host::HeadlessDisplay*>(named.get()), nullptr);
    bool sdl_built_in = false;
    // Scans the registered entries for one named "sdl". Only when none is found must the default,
    // a null name, fall back to the headless display; otherwise it only has to return some
    // display.
    for (const host::DisplayEntry& entry : host::display_entries()) {
        sdl_built_in = sdl_built_in || std::string(entry.name) == "sdl";
    }
    auto fallback = host::create_display(nullptr);
    ASSERT_NE(fallback, nullptr);
    if (!sdl_built_in) {
        EXPECT_NE(dynamic_cast<host::HeadlessDisplay*>(fallback.get()), nullptr);
    }
}

}  // namespace
