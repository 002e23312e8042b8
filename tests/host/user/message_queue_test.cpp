// Per-thread message queues: retrieval order, waking from other threads, quit, timers, sends.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

#include "host/display/display.h"
#include "host/display/headless/headless_display.h"
#include "tests/host/user/ui_thread.h"

namespace {

using usertest::UiThread;

// Index of the first logged message of a kind, or -1.
int first_index(const std::vector<usertest::Logged>& log, UINT message) {
    // This is a linear scan, so later messages of the same kind do not affect the result.
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].message == message) return static_cast<int>(i);
    }
    return -1;
}

// Retrieval priority is checked here: posted messages come first, then input, then paint, then
// timers, even though all four are pending at once.
TEST(MessageQueue, PostedBeforeInputBeforePaintBeforeTimer) {
    UiThread ui;
    HWND window = ui.create(WS_CAPTION | WS_VISIBLE, 0, 0, 100, 100);
    ui.settle();
    ui.clear_log();
    // All four are queued inside a single run, so the loop cannot pick up any of them before the
    // others are pending. The 30 ms sleep outlasts the 10 ms timer period.
    ui.run([&] {
        SetTimer(window, 7, 10, nullptr);
        InvalidateRect(window, nullptr, FALSE);
        headless::key_down('Q');
        PostMessageW(window, WM_USER + 1, 0, 0);
        Sleep(30);  // the timer is due by the time the loop looks again
    });
    ui.settle();
    // Only the first message of each kind is compared, so timer ticks that arrive before the kill
    // do not change the result.
    ui.run([&] { KillTimer(window, 7); });
    headless::key_up('Q');
    auto log = ui.log();
    int posted = first_index(log, WM_USER + 1);
    int input = first_index(log, WM_KEYDOWN);
    int paint = first_index(log, WM_PAINT);
    int timer = first_index(log, WM_TIMER);
    ASSERT_GE(posted, 0);
    EXPECT_LT(posted, input);
    EXPECT_LT(input, paint);
    EXPECT_LT(paint, timer);
}

TEST(MessageQueue, PostFromAnotherThreadWakesTheWaitingThread) {
    UiThread ui;
    // The window is not shown, so no paint competes with the post.
    HWND window = ui.create(WS_POPUP, 0, 0, 10, 10);
    ui.settle();  // now blocked in GetMessageW
    // The post comes from the test thread into the queue of the UI thread, which is waiting.
    ASSERT_TRUE(PostMessageW(window, WM_USER + 2, 11, 22));
    ui.settle();
    auto posted = ui.logged(WM_USER + 2);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wparam, 11u);
    EXPECT_EQ(posted[0].lparam, 22);
}

TEST(MessageQueue, QuitComesAfterPostedMessagesAndEndsTheLoop) {
    // The messages go to a fresh thread's own queue, since a null window posts to the calling
    // thread. That queue goes away when the thread is joined.
    headless::use();
    std::thread([] {
        MSG msg;
        PostMessageW(nullptr, WM_USER + 3, 0, 0);
        // The quit is requested after the user message, yet it does not overtake it.
        PostQuitMessage(7);
        EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
        EXPECT_EQ(msg.message, WM_USER + 3);
        // GetMessageW returns FALSE for WM_QUIT, and the exit code given to PostQuitMessage
        // arrives in wParam.
        EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
        EXPECT_EQ(msg.message, WM_QUIT);
        EXPECT_EQ(msg.wParam, 7u);
        // A null MSG pointer makes GetMessageW return -1, the error result.
        EXPECT_EQ(GetMessageW(nullptr, nullptr, 0, 0), -1);
    }).join();
}

TEST(MessageQueue, FilterSkipsMessagesOutsideTheRange) {
    headless::use();
    std::thread([] {
        MSG msg;
        PostMessageW(nullptr, WM_USER + 1, 0, 0);
        PostMessageW(nullptr, WM_USER + 9, 0, 0);
        // The filter takes WM_USER + 9 even though WM_USER + 1 was posted first. The skipped
        // message stays queued and comes with the next, unfiltered call.
        EXPECT_EQ(GetMessageW(&msg, nullptr, WM_USER + 5, WM_USER + 10), TRUE);
        EXPECT_EQ(msg.message, WM_USER + 9);
        EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
        EXPECT_EQ(msg.message, WM_USER + 1);
    }).join();
}

TEST(Timers, PeriodsBelowTheMinimumBecomeTenMilliseconds) {
    headless::use();
    std::thread([] {
        // A request for 1 ms is below USER_TIMER_MINIMUM, so the period is raised to 10 ms. With a
        // null window, the returned id is the one that identifies the timer.
        UINT_PTR id = SetTimer(nullptr, 0, 1, nullptr);
        ASSERT_NE(id, 0u);
        MSG msg;
        auto previous = std::chrono::steady_clock::now();
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
            EXPECT_EQ(msg.message, WM_TIMER);
            EXPECT_EQ(msg.wParam, id);
            auto now = std::chrono::steady_clock::now();
            // A lower bound only; a millisecond is lost to the clock's rounding.
            EXPECT_GE(now - previous, std::chrono::milliseconds(USER_TIMER_MINIMUM - 1));
            previous = now;
        }
        EXPECT_TRUE(KillTimer(nullptr, id));
    }).join();
}

// SetTimer is called from the test thread on a window owned by the UI thread. Setting the same id
// again replaces the first timer, so ticks arrive every 10 ms instead of every minute.
TEST(Timers, KillTimerStopsItAndResettingAnIdReplacesIt) {
    UiThread ui;
    HWND window = ui.create(WS_POPUP, 0, 0, 10, 10);
    ASSERT_NE(SetTimer(window, 3, 60000, nullptr), 0u);  // any thread may set it
    ASSERT_NE(SetTimer(window, 3, 10, nullptr), 0u);     // replaces the minute-long one
    // The loop polls for up to about two seconds until two ticks have been logged.
    for (int i = 0; i < 2000 && ui.logged(WM_TIMER).size() < 2; ++i) Sleep(1);
    ASSERT_GE(ui.logged(WM_TIMER).size(), 2u);
    EXPECT_EQ(ui.logged(WM_TIMER)[0].wparam, 3u);
    ASSERT_TRUE(ui.run([&] { return KillTimer(window, 3); }));
    size_t after_kill = ui.logged(WM_TIMER).size();
    // No new ticks may arrive within 40 ms after the kill. A second kill then fails because the
    // timer no longer exists.
    Sleep(40);
    ui.settle();
    EXPECT_EQ(ui.logged(WM_TIMER).size(), after_kill);
    EXPECT_FALSE(KillTimer(window, 3));
}

TEST(Timers, TimerProcedureIsCalledByDispatch) {
    UiThread ui;
    HWND window = ui.create(WS_POPUP, 0, 0, 10, 10);
    // The timer procedure is a captureless lambda converted to a TIMERPROC, so it can reach only
    // statics. The count is reset in case the test is run repeatedly.
    static std::atomic<int> calls{0};
    static std::atomic<UINT_PTR> seen_id{0};
    calls = 0;
    ui.run([&] {
        SetTimer(window, 42, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
            seen_id = id;
            ++calls;
        });
    });
    for (int i = 0; i < 2000 && calls == 0; ++i) Sleep(1);
    ui.run([&] { KillTimer(window, 42); });
    EXPECT_GE(calls.load(), 1);
    EXPECT_EQ(seen_id.load(), 42u);
    // When a timer has a procedure, dispatching its WM_TIMER calls the procedure instead of the
    // window procedure, so the window logs nothing.
    EXPECT_TRUE(ui.logged(WM_TIMER).empty());  // the procedure, not the window, got them
}

TEST(SendMessage, FromAnotherThreadRunsOnTheOwnerAndReturnsItsResult) {
    UiThread ui;
    HWND window = ui.create(WS_POPUP, 0, 0, 10, 10);
    std::thread::id handled_on;
    ui.set_override(
        [&](HWND, UINT message, WPARAM wparam, LPARAM lparam) -> std::optional<LRESULT> {
            if (message != WM_USER + 4) return std::nullopt;
            handled_on = std::this_thread::get_id();
            return static_cast<LRESULT>(wparam + lparam);
        });
    // A send from another thread runs the handler on the owning UI thread and waits for its
    // result: 40 + 2 = 42. A send on the owning thread gives 1 + 2 = 3.
    EXPECT_EQ(SendMessageW(window, WM_USER + 4, 40, 2), 42);
    EXPECT_EQ(handled_on, ui.id());
    EXPECT_EQ(ui.run([&] { return SendMessageW(window, WM_USER + 4, 1, 2); }), 3);
}

// A display on which another thread's post lands while the owner thread presents, as when the
// program's thread outpaces a UI thread that has pixels to show after every message.
class PostWhilePresenting : public host::HeadlessDisplay {
public:
    PostWhilePresenting() : HeadlessDisplay(host::ScreenSize{1920, 1080}) {}
    void present(HWND window, const uint32_t* pixels, int width, int height) override {
        HeadlessDisplay::present(window, pixels, width, height);
        // exchange reads the armed target and disarms it in one step, so each arming leads to one
        // post after one present.
        if (HWND target = post_on_present.exchange(nullptr)) {
            PostMessageW(target, kNext, 0, 0);
        }
    }
    static constexpr UINT kNext = WM_USER + 7;
    // The window's handler arms this and present reads it. It is atomic because either may run on
    // a different thread.
    std::atomic<HWND> post_on_present{nullptr};
};

TEST(MessageQueue, InputIsNotOvertakenByPostsMadeWhileTheThreadPresents) {
    auto owned = std::make_unique<PostWhilePresenting>();
    // A raw pointer is kept before ownership moves into install_display, so the handler can still
    // arm the display.
    PostWhilePresenting* display = owned.get();
    host::install_display(std::move(owned));
    UiThread ui;
    HWND window = ui.create(WS_CAPTION | WS_VISIBLE, 0, 0, 100, 100);
    ui.settle();
    int handled = 0;
    // Each posted message draws and asks for the next post, up to 50 of them.
    ui.set_override([&](HWND w, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != PostWhilePresenting::kNext) return std::nullopt;
        // The first post comes from the test. Each of the first 49 handlings draws and arms one
        // more post, so 50 posts arrive in all. The drawing alternates white and black so there
        // are pixels to present.
        if (++handled < 50) {
            HDC dc = GetDC(w);
            BitBlt(dc, 0, 0, 10, 10, nullptr, 0, 0, handled % 2 ? WHITENESS : BLACKNESS);
            ReleaseDC(w, dc);
            display->post_on_present = w;
        }
        return 0;
    });
    ui.clear_log();
    // The key-down and the first post are queued together. Because posts outrank input, that first
    // post is handled ahead of the key, but posts made while presenting must not get ahead of the
    // key as well.
    ui.run([&] {
        headless::key_down('Q');
        PostMessageW(window, PostWhilePresenting::kNext, 0, 0);
    });
    ui.settle();
    headless::key_up('Q');
    auto log = ui.log();
    int key = first_index(log, WM_KEYDOWN);
    ASSERT_GE(key, 0);
    int posts_before_key = 0;
    for (int i = 0; i < key; ++i) posts_before_key += log[i].message == PostWhilePresenting::kNext;
    EXPECT_EQ(posts_before_key, 1) << "the posted message that was there first, and no more";
    EXPECT_EQ(ui.logged(PostWhilePresenting::kNext).size(), 50u);
}

}  // namespace
