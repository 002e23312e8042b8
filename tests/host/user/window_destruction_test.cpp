// Destroying windows: message order, children, stale handles, the owner-thread rule.
#include <gtest/gtest.h>

#include "tests/host/user/ui_thread.h"

namespace {

using usertest::UiThread;

// DestroyWindow runs on the UI thread because only the owner thread may destroy, and the log is
// cleared first so only destruction messages are read.
TEST(WindowDestruction, ChildrenGoBeforeTheParentAndHandlesGoStale) {
    UiThread ui;
    HWND parent = ui.create(WS_CAPTION | WS_VISIBLE, 0, 0, 200, 200);
    HWND child = ui.create(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent);
    ui.clear_log();
    ASSERT_TRUE(ui.run([&] { return DestroyWindow(parent); }));
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& entry : ui.log()) {
        if (entry.message == WM_DESTROY || entry.message == WM_NCDESTROY) {
            order.emplace_back(entry.window, entry.message);
        }
    }
    // WM_DESTROY reaches the parent first; the child is gone before the parent's last message.
    std::vector<std::pair<HWND, UINT>> expected{
        {parent, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    // After destruction both handles are stale: queries fail with ERROR_INVALID_WINDOW_HANDLE, a
    // second DestroyWindow fails, and posting to the child fails.
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    RECT r;
    EXPECT_FALSE(GetWindowRect(parent, &r));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(ui.run([&] { return DestroyWindow(parent); }));
    EXPECT_FALSE(PostMessageW(child, WM_USER, 0, 0));
    EXPECT_FALSE(headless::state(parent).exists);
}

// A call from the test thread fails with ERROR_ACCESS_DENIED and the window survives; the same
// call then succeeds on the owner thread.
TEST(WindowDestruction, OnlyTheOwnerThreadMayDestroy) {
    UiThread ui;
    HWND window = ui.create(WS_POPUP, 0, 0, 10, 10);
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(ui.run([&] { return DestroyWindow(window); }));
}

// With no override, default handling of the posted WM_CLOSE destroys the window; settle waits
// until the queue is drained.
TEST(WindowDestruction, DefaultCloseDestroysTheWindow) {
    UiThread ui;
    HWND window = ui.create(WS_CAPTION | WS_VISIBLE, 0, 0, 100, 100);
    ASSERT_TRUE(PostMessageW(window, WM_CLOSE, 0, 0));
    ui.settle();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(ui.sequence({WM_CLOSE, WM_DESTROY, WM_NCDESTROY}),
              (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
}

// The timer and the posted message are queued in the same task as DestroyWindow, so neither is
// dispatched before the window is gone, and after settle neither is logged.
TEST(WindowDestruction, PendingMessagesAndTimersOfAGoneWindowAreDropped) {
    UiThread ui;
    HWND window = ui.create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    ui.run([&] {
        SetTimer(window, 1, 10, nullptr);
        PostMessageW(window, WM_USER + 5, 0, 0);
        DestroyWindow(window);
    });
    ui.settle();
    EXPECT_TRUE(ui.logged(WM_USER + 5).empty());
    EXPECT_TRUE(ui.logged(WM_TIMER).empty());
}

// The thread creates windows with no message loop and then ends; join waits for it, and its
// windows, child included, must be gone, with none left for find_window.
TEST(WindowDestruction, WindowsOfAnEndedThreadGoWithIt) {
    headless::use();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"EndedThreadClass";
    RegisterClassExW(&wc);
    HWND parent = nullptr;
    HWND child = nullptr;
    std::thread([&] {
        parent = CreateWindowExW(0, L"EndedThreadClass", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                                 nullptr, nullptr, nullptr, nullptr);
        child = CreateWindowExW(0, L"EndedThreadClass", L"", WS_CHILD, 0, 0, 5, 5, parent, nullptr,
                                nullptr, nullptr);
    }).join();
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(headless::find_window(), nullptr);
    EXPECT_TRUE(headless::wait_idle(1000));  // nothing left that could keep it busy
}

}  // namespace
