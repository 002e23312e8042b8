// Window classes, creation per style, and the geometry of the frame model.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/host/user/ui_thread.h"

namespace {

using usertest::UiThread;

// Inset in pixels on each side of a captioned or overlapped window in the frame model; the tests
// below build expected rectangles from it and check that SM_CXFRAME and SM_CYFRAME report the same
// value.
constexpr int kFrame = 4;
// Caption height, added to the top inset only, so a captioned window's top inset is kFrame +
// kCaption = 27.
constexpr int kCaption = 23;

// Registers on the test thread, so no UiThread is needed; class names live in one table, which is
// why a second registration of the same name fails.
TEST(WindowClass, DuplicateRegistrationFailsWithClassAlreadyExists) {
    headless::use();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"DuplicateClass";
    EXPECT_NE(RegisterClassExW(&wc), 0);
    // Clears the last error first so the check below sees a code set by this second call, not one
    // left over from earlier.
    SetLastError(0);
    EXPECT_EQ(RegisterClassExW(&wc), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
    wc.lpszClassName = L"duplicateCLASS";  // names compare without case
    EXPECT_EQ(RegisterClassExW(&wc), 0);
}

// A zeroed WNDCLASSEXW leaves lpfnWndProc null, and registration refuses that with
// ERROR_INVALID_PARAMETER; a null struct pointer is refused too.
TEST(WindowClass, RegistrationWithoutProcedureFails) {
    headless::use();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpszClassName = L"NoProcedure";
    EXPECT_EQ(RegisterClassExW(&wc), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegisterClassExW(nullptr), 0);
}

// Fails before any window exists, so it runs on the test thread and reads the error code right
// after the call.
TEST(WindowCreation, UnknownClassFails) {
    headless::use();
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

// The error code is read inside the same run call because the last error belongs to the thread
// that made the failing call.
TEST(WindowCreation, ChildWithoutParentFailsWithNullHandle) {
    UiThread ui;
    auto [window, error] = ui.run([&] {
        HWND w = CreateWindowExW(0, ui.class_name().c_str(), L"", WS_CHILD, 0, 0, 10, 10, nullptr,
                                 nullptr, nullptr, nullptr);
        return std::pair{w, GetLastError()};
    });
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(error, ERROR_TLW_WITH_WSCHILD);
    // An empty log shows that the procedure never saw a message, not even WM_NCCREATE.
    EXPECT_TRUE(ui.log().empty());
}

// The override reads CREATESTRUCTW during WM_CREATE and returns nullopt, so default handling still
// runs; create blocks until CreateWindowExW returns, so both captured values are set before the
// checks.
TEST(WindowCreation, SendsNcCreateThenCreateBeforeReturningAndStaysHidden) {
    UiThread ui;
    int created_width = 0;
    std::wstring created_title;
    ui.set_override([&](HWND, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
        if (message == WM_CREATE) {
            auto* info = reinterpret_cast<CREATESTRUCTW*>(lparam);
            created_width = info->cx;
            created_title = info->lpszName;
        }
        return std::nullopt;
    });
    HWND window = ui.create(WS_CAPTION, 10, 20, 300, 200);
    ASSERT_NE(window, nullptr);
    // sequence keeps only these two codes, so other creation messages may come between them, but
    // their order must match.
    EXPECT_EQ(ui.sequence({WM_NCCREATE, WM_CREATE}), (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
    EXPECT_EQ(created_width, 300);
    EXPECT_EQ(created_title, L"test window");
    // Without WS_VISIBLE the window stays hidden, both to IsWindowVisible and, after settle, on
    // the headless display.
    EXPECT_FALSE(IsWindowVisible(window));
    ui.settle();
    EXPECT_FALSE(headless::state(window).visible);
}

// Returning -1 from WM_CREATE makes CreateWindowExW return null, and the half-built window still
// gets WM_DESTROY and then WM_NCDESTROY.
TEST(WindowCreation, CreateReturningMinusOneFailsAndDestroys) {
    UiThread ui;
    ui.set_override([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE) return -1;
        return std::nullopt;
    });
    EXPECT_EQ(ui.create(WS_POPUP, 0, 0, 10, 10), nullptr);
    EXPECT_EQ(ui.sequence({WM_CREATE, WM_DESTROY, WM_NCDESTROY}),
              (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

struct StyleCase {
    const char* name;
    DWORD style;
    // Per-side distances between the outer rectangle and the client area for the case's style.
    int left, top, right, bottom;  // frame insets
};

class FrameModel : public testing::TestWithParam<StyleCase> {};

// The given size is the outer size, so the client shrinks by the insets: for "captioned", 400 - 4
// - 4 = 392 wide and 300 - 27 - 4 = 269 high, with the client origin on screen at (104, 77).
TEST_P(FrameModel, OuterSizeIsClientPlusFrame) {
    const StyleCase& c = GetParam();
    UiThread ui;
    HWND window = ui.create(c.style | WS_VISIBLE, 100, 50, 400, 300);
    ASSERT_NE(window, nullptr);
    RECT outer, client;
    ASSERT_TRUE(GetWindowRect(window, &outer));
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(outer.left, 100);
    EXPECT_EQ(outer.top, 50);
    EXPECT_EQ(outer.right, 500);
    EXPECT_EQ(outer.bottom, 350);
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.right, 400 - c.left - c.right);
    EXPECT_EQ(client.bottom, 300 - c.top - c.bottom);
    POINT origin{0, 0};
    ASSERT_TRUE(ClientToScreen(window, &origin));
    EXPECT_EQ(origin.x, 100 + c.left);
    EXPECT_EQ(origin.y, 50 + c.top);
    // Converting back must undo ClientToScreen exactly, giving (0, 0).
    ASSERT_TRUE(ScreenToClient(window, &origin));
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    // The headless display holds the client rectangle in screen coordinates and reads it only
    // after the UI thread has handled everything.
    ui.settle();
    headless::WindowState state = headless::state(window);
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.client.left, 100 + c.left);
    EXPECT_EQ(state.client.bottom, 350 - c.bottom);
    // WS_VISIBLE is masked because the test adds it to every case's style.
    EXPECT_EQ(state.style & ~WS_VISIBLE, c.style);
}

// WS_POPUP with caption bits still gets no frame or caption insets, while WS_OVERLAPPED gets the
// same insets as a captioned window; the last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Styles, FrameModel,
                         testing::Values(StyleCase{"captioned", WS_CAPTION | WS_SYSMENU, kFrame,
                                                   kFrame + kCaption, kFrame, kFrame},
                                         StyleCase{"overlapped", WS_OVERLAPPED, kFrame,
                                                   kFrame + kCaption, kFrame, kFrame},
                                         StyleCase{"popup", WS_POPUP, 0, 0, 0, 0},
                                         StyleCase{"popup_with_caption_bits", WS_POPUP | WS_CAPTION,
                                                   0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Metrics and the desktop window rectangle follow the screen size passed to headless::use.
TEST(SystemMetrics, MatchTheFrameModelAndTheScreen) {
    headless::use(1280, 720);
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), kFrame);
    EXPECT_EQ(GetSystemMetrics(SM_CYFRAME), kFrame);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), kCaption);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 720);
    RECT desktop;
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &desktop));
    EXPECT_EQ(desktop.left, 0);
    EXPECT_EQ(desktop.top, 0);
    EXPECT_EQ(desktop.right, 1280);
    EXPECT_EQ(desktop.bottom, 720);
    // Calls use() without a size again, the form the other tests use.
    headless::use();
}

// A child's position counts from the parent's client origin: 100 + 4 + 10 = 114 across and 100 + 4
// + 23 + 20 = 147 down.
TEST(WindowCreation, ChildIsPlacedInItsParentsClientArea) {
    UiThread ui;
    HWND parent = ui.create(WS_CAPTION | WS_VISIBLE, 100, 100, 300, 300);
    HWND child = ui.create(WS_CHILD | WS_VISIBLE, 10, 20, 50, 40, parent);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_EQ(GetParent(parent), nullptr);
    RECT outer;
    ASSERT_TRUE(GetWindowRect(child, &outer));
    EXPECT_EQ(outer.left, 100 + kFrame + 10);
    EXPECT_EQ(outer.top, 100 + kFrame + kCaption + 20);
    RECT client;
    ASSERT_TRUE(GetClientRect(child, &client));
    // A plain WS_CHILD window has no frame, so its client area is the full 50 x 40.
    EXPECT_EQ(client.right, 50);
    EXPECT_EQ(client.bottom, 40);
    EXPECT_TRUE(IsWindowVisible(child));
    // Hiding only the parent is enough, because visibility also depends on every ancestor.
    ShowWindow(parent, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(child));  // hidden with its parent
}

// With CW_USEDEFAULT as x the y argument 0 is not used; as width it lets the system choose a size,
// which must stay on screen.
TEST(WindowCreation, DefaultPositionsCascadeAndDefaultSizeFitsTheScreen) {
    UiThread ui;
    HWND first = ui.create(WS_CAPTION, CW_USEDEFAULT, 0, 200, 100);
    HWND second = ui.create(WS_CAPTION, CW_USEDEFAULT, 0, 200, 100);
    HWND sized = ui.create(WS_CAPTION, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0);
    RECT a, b, c;
    ASSERT_TRUE(GetWindowRect(first, &a));
    ASSERT_TRUE(GetWindowRect(second, &b));
    ASSERT_TRUE(GetWindowRect(sized, &c));
    EXPECT_GE(a.left, 0);
    EXPECT_GE(a.top, 0);
    EXPECT_GT(b.left, a.left);  // each next window further down and right
    EXPECT_GT(b.top, a.top);
    EXPECT_EQ(b.right - b.left, 200);
    EXPECT_GT(c.right - c.left, 0);
    EXPECT_LE(c.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(c.bottom, GetSystemMetrics(SM_CYSCREEN));
}

// 0x123456789ABC needs more than 32 bits, so it comes back unchanged only if the user data slot is
// pointer-sized; the first set returns the old value, 0.
TEST(WindowProperties, UserDataIsPointerSizedAndTitleIsCopied) {
    UiThread ui;
    HWND window = ui.create(WS_POPUP, 0, 0, 10, 10, nullptr, 0, L"A title");
    auto big = static_cast<LONG_PTR>(0x123456789ABCLL);
    EXPECT_EQ(SetWindowLongPtrW(window, GWLP_USERDATA, big), 0);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), big);
    wchar_t text[32];
    EXPECT_EQ(GetWindowTextW(window, text, 32), 7);
    EXPECT_STREQ(text, L"A title");
    // A buffer of 3 takes two characters and the terminator, and the return value counts only the
    // two characters copied.
    EXPECT_EQ(GetWindowTextW(window, text, 3), 2);  // cut, still terminated
    EXPECT_STREQ(text, L"A ");
    EXPECT_EQ(headless::state(window).title, L"A title");
    EXPECT_EQ(headless::state(window).class_name, ui.class_name());
}

// SetWindowPos and MoveWindow take outer sizes: 648 - 8 = 640 and 511 - 27 - 4 = 480 for the
// client, then 208 x 131 gives 200 x 100.
TEST(WindowPosition, SetWindowPosAndMoveWindowTakeOuterSizes) {
    UiThread ui;
    HWND window = ui.create(WS_CAPTION | WS_VISIBLE, 0, 0, 100, 100);
    ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, 648, 511, SWP_NOMOVE | SWP_NOZORDER));
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    // SWP_NOSIZE keeps the 648 width, so the right edge is 30 + 648.
    ASSERT_TRUE(SetWindowPos(window, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 30);
    EXPECT_EQ(outer.top, 40);
    EXPECT_EQ(outer.right, 30 + 648);
    ASSERT_TRUE(MoveWindow(window, 5, 6, 208, 131, TRUE));
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);
    ui.settle();
    headless::WindowState state = headless::state(window);
    EXPECT_EQ(state.client.left, 5 + kFrame);
    EXPECT_EQ(state.client.right - state.client.left, 200);
    EXPECT_EQ(state.outer.right, 5 + 208);
}

// WS_EX_TOPMOST at creation sets the topmost flag, and HWND_TOPMOST or HWND_NOTOPMOST with
// SWP_NOMOVE | SWP_NOSIZE switches it without moving; settle comes before each headless read.
TEST(WindowPosition, TopmostIsSetAndClearedBySetWindowPos) {
    UiThread ui;
    HWND created_topmost = ui.create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, WS_EX_TOPMOST);
    HWND plain = ui.create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    ui.settle();
    EXPECT_TRUE(headless::state(created_topmost).topmost);
    EXPECT_FALSE(headless::state(plain).topmost);
    ASSERT_TRUE(SetWindowPos(plain, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    ASSERT_TRUE(SetWindowPos(created_topmost, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    ui.settle();
    EXPECT_TRUE(headless::state(plain).topmost);
    EXPECT_TRUE(headless::state(plain).ex_style & WS_EX_TOPMOST);
    EXPECT_FALSE(headless::state(created_topmost).topmost);
}

// The calls come from the test thread, not the window's thread, which is asserted first; queries
// see the change at once, while the headless display shows it only after settle.
TEST(WindowVisibility, ShowWindowFromAnotherThreadAnswersQueriesAtOnce) {
    UiThread ui;
    HWND window = ui.create(WS_CAPTION, 0, 0, 100, 100);
    ASSERT_NE(ui.id(), std::this_thread::get_id());
    EXPECT_FALSE(ShowWindow(window, SW_SHOW));  // was hidden
    EXPECT_TRUE(IsWindowVisible(window));
    ui.settle();
    EXPECT_TRUE(headless::state(window).visible);
    // ShowWindow returns the previous visibility, so TRUE here because the window was just shown.
    EXPECT_TRUE(ShowWindow(window, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(window));
    // SWP_SHOWWINDOW and SWP_HIDEWINDOW change visibility just as ShowWindow does.
    ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW));
    EXPECT_TRUE(IsWindowVisible(window));
    ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW));
    EXPECT_FALSE(IsWindowVisible(window));
    ui.settle();
    EXPECT_FALSE(headless::state(window).visible);
}

// The address of a local int is not a handle the window table knows, so every call refuses it; a
// null handle is refused as well.
TEST(WindowHandles, BadHandlesAreRefused) {
    headless::use();
    int not_a_window = 0;
    auto bogus = reinterpret_cast<HWND>(&not_a_window);
    RECT r;
    EXPECT_FALSE(GetClientRect(bogus, &r));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(IsWindow(bogus));
    EXPECT_FALSE(ShowWindow(bogus, SW_SHOW));
    EXPECT_FALSE(PostMessageW(bogus, WM_USER, 0, 0));
    EXPECT_FALSE(headless::state(bogus).exists);
    EXPECT_FALSE(GetClientRect(nullptr, &r));
}

// Windows keeps a window with a sizing frame, and an overlapped one, within the maximum
// tracking size; popup and child windows keep the size they are given. Edges stop at the end
// of the coordinate range.
struct SizeCase {
    // Used as the instance name.
    const char* name;
    DWORD style;
    int x, y, width, height;        // asked for, by creation and by SetWindowPos
    int outer_width, outer_height;  // what the window gets
};

class SizeLimits : public testing::TestWithParam<SizeCase> {};

// Each case is applied twice, at creation and by SetWindowPos on a 10 x 10 window, and both ways
// must end with the same outer size.
TEST_P(SizeLimits, FollowThePlatformRule) {
    const SizeCase& c = GetParam();
    UiThread ui;
    // The maximum tracking size is 1920 + 8 + 4 = 1932 by 1080 + 8 + 4 = 1092; the cases below
    // expect clamping to exactly these values.
    ASSERT_EQ(GetSystemMetrics(SM_CXMAXTRACK), 1920 + 2 * kFrame + 4);
    ASSERT_EQ(GetSystemMetrics(SM_CYMAXTRACK), 1080 + 2 * kFrame + 4);
    HWND parent = ui.create(WS_POPUP, 0, 0, 100, 100);
    // WS_CHILD needs a parent, so child cases get the frameless popup at (0, 0); others stay
    // top-level.
    HWND owner = (c.style & WS_CHILD) != 0 ? parent : nullptr;
    HWND created = ui.create(c.style, c.x, c.y, c.width, c.height, owner);
    HWND moved = ui.create(c.style, 0, 0, 10, 10, owner);
    ASSERT_NE(created, nullptr);
    ASSERT_TRUE(SetWindowPos(moved, nullptr, c.x, c.y, c.width, c.height, SWP_NOZORDER));
    for (HWND window : {created, moved}) {
        RECT outer;
        ASSERT_TRUE(GetWindowRect(window, &outer));
        // The left edge is checked only for top-level windows, because a child's screen position
        // also depends on its parent.
        if ((c.style & WS_CHILD) == 0) {
            EXPECT_EQ(outer.left, c.x);
        }
        // Widening to long long keeps right - left from overflowing when an edge sits near
        // INT_MAX.
        EXPECT_EQ(static_cast<long long>(outer.right) - outer.left, c.outer_width);
        EXPECT_EQ(static_cast<long long>(outer.bottom) - outer.top, c.outer_height);
    }
}

// Same values as the metrics asserted in the test, used for the expected clamped sizes.
constexpr int kMaxTrackX = 1920 + 2 * kFrame + 4;
constexpr int kMaxTrackY = 1080 + 2 * kFrame + 4;

// Sizes over 1932 or 1092 are clamped for captioned, overlapped and sizing-frame windows, while
// plain popups and children keep 3000 wide; -5 becomes 0; at x = INT_MAX - 100 the right edge
// stops at INT_MAX, leaving 100 of the 1000 asked for.
INSTANTIATE_TEST_SUITE_P(
    Styles, SizeLimits,
    testing::Values(
        SizeCase{"captioned", WS_CAPTION, 10, 20, 100000, 100000, kMaxTrackX, kMaxTrackY},
        SizeCase{"overlapped", WS_OVERLAPPED, 0, 0, 5000, 300, kMaxTrackX, 300},
        SizeCase{"popup_sizing_frame", WS_POPUP | WS_THICKFRAME, 0, 0, 300, 100000, 300,
                 kMaxTrackY},
        SizeCase{"popup", WS_POPUP, 0, 0, 3000, 2000, 3000, 2000},
        SizeCase{"child", WS_CHILD, 0, 0, 3000, 50, 3000, 50},
        SizeCase{"captioned_within", WS_CAPTION, 0, 0, 640, 480, 640, 480},
        SizeCase{"negative", WS_CAPTION, 0, 0, -5, -5, 0, 0},
        SizeCase{"edge_at_the_range_end", WS_CAPTION, INT_MAX - 100, 0, 1000, 1000, 100, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
