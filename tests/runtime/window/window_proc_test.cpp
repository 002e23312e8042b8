// The graph window's procedure: background, child-window and focus requests, control windows
// and their routing.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "host/display/headless/headless_display.h"
#include "runtime/controls/control_base.h"
#include "runtime/input/event_queue.h"
#include "runtime/window/window_proc.h"
#include "tests/support/headless_runtime.h"

namespace {

using testsupport::eventually;
using testsupport::HeadlessRuntime;

// Returns the number of entries waiting between head and tail. Adding kSlots keeps the difference
// non-negative after tail wraps past the end: with 8 slots, head 6 and tail 2 give (2 - 6 + 8) % 8
// = 4.
int queued(const EventQueue* queue) {
    return (queue->tail - queue->head + EventQueue::kSlots) % EventQueue::kSlots;
}

// A control that owns a window and records the messages it is handed on the UI thread.
class WindowControl : public zor::zorControlBase {
public:
    // Returns 77 so a test can tell the control's answer apart from the graph procedure's own
    // result. count and wheel_lparam are atomic because the UI thread writes them while the test
    // thread reads them.
    LRESULT handleWindowMessage(UINT message, WPARAM, LPARAM lparam) override {
        // Like every window procedure, a control validates what it is asked to paint.
        if (message == WM_PAINT) ValidateRect(window, nullptr);
        if (message == WM_MOUSEWHEEL) wheel_lparam = lparam;
        messages.push_back(message);
        ++count;
        return 77;
    }
    HWND window = nullptr;
    std::vector<UINT> messages;
    std::atomic<int> count{0};
    std::atomic<LPARAM> wheel_lparam{0};
};

class WindowProcedure : public HeadlessRuntime {
protected:
    void SetUp() override {
        HeadlessRuntime::SetUp();
        initgraph(320, 240, 0);
    }

    // Asks the UI thread for a child window and waits for it.
    HWND requestchild(DWORD style = WS_CHILD | WS_VISIBLE) {
        // The request lives on this stack, so the wait below keeps it alive until the UI thread
        // has filled in request.window and signalled the manual-reset event.
        WindowRequest request = {};
        request.event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        request.class_name = L"Tarvex";
        request.style = style;
        // The child is created with 5 as its control identifier.
        request.identifier = reinterpret_cast<HMENU>(static_cast<INT_PTR>(5));
        // wparam 1 asks for a window to be created; requestdestroy sends 0 with the handle in
        // request.window.
        PostMessageW(window(), kRequestWindow, 1, reinterpret_cast<LPARAM>(&request));
        EXPECT_EQ(WaitForSingleObject(request.event, 5000), WAIT_OBJECT_0);
        CloseHandle(request.event);
        return request.window;
    }

    void requestdestroy(HWND child) {
        WindowRequest request = {};
        request.event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        request.window = child;
        PostMessageW(window(), kRequestWindow, 0, reinterpret_cast<LPARAM>(&request));
        EXPECT_EQ(WaitForSingleObject(request.event, 5000), WAIT_OBJECT_0);
        CloseHandle(request.event);
    }
};

TEST_F(WindowProcedure, EraseBackgroundErasesNothing) {
    EXPECT_EQ(graphwindowproc(window(), WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(WindowProcedure, CreatesAndDestroysChildWindowsOnRequest) {
    HWND child = requestchild();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), window());
    RECT client;
    ASSERT_TRUE(GetClientRect(child, &client));
    EXPECT_EQ(client.right, 0) << "the new window has no size until its owner gives it one";
    requestdestroy(child);
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowProcedure, DestroyRequestWithoutAWindowOnlySignals) {
    requestdestroy(nullptr);
    EXPECT_TRUE(IsWindow(window()));
}

TEST_F(WindowProcedure, ControlWindowsQueueKeysButNotMouse) {
    HWND child = requestchild();
    ASSERT_NE(child, nullptr);
    WindowControl control;
    control.window = child;
    // GWLP_USERDATA carries the control pointer that routes the child's messages to it. The test
    // clears it again before control goes out of scope, so no message reaches a destroyed object.
    SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    MoveWindow(child, 10, 10, 100, 100, TRUE);
    // Focus moves to the child, so the typed key arrives at a control window and not at the graph
    // window.
    PostMessageW(window(), kRequestFocus, 0, reinterpret_cast<LPARAM>(child));
    ASSERT_TRUE(headless::wait_idle());

    headless::type_key('A', L"a");
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_EQ(queued(context().key_queue), 3) << "key-down, character and key-up";
    QueuedMessage first;
    ASSERT_TRUE(context().key_queue->pop(first));
    EXPECT_EQ(first.hwnd, window()) << "queued under the graph window's handle";

    const headless::WindowState s = windowstate();
    int before = control.count.load();
    headless::mouse_button(0, true, s.client.left + 20, s.client.top + 20);
    ASSERT_TRUE(headless::wait_idle());
    // The control takes the mouse message, yet left_down and the VK_LBUTTON state are still
    // updated; only queuing is skipped.
    EXPECT_EQ(context().left_down.load(), 1);
    EXPECT_EQ(context().key_state[VK_LBUTTON].load(), 1);
    EXPECT_GT(control.count.load(), before);
    EXPECT_EQ(queued(context().mouse_queue), 0) << "mouse messages of a control are not queued";
    headless::mouse_button(0, false, s.client.left + 20, s.client.top + 20);
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_EQ(context().left_down.load(), 0);
    SetWindowLongPtrW(child, GWLP_USERDATA, 0);
}

TEST_F(WindowProcedure, CloseOfAControlWindowReachesOnlyTheControl) {
    HWND child = requestchild();
    ASSERT_NE(child, nullptr);
    WindowControl control;
    control.window = child;
    SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    // Posted straight to the child, WM_CLOSE goes to the control. The child survives, and no close
    // request is recorded for the graph.
    PostMessageW(child, WM_CLOSE, 0, 0);
    ASSERT_TRUE(eventually([&] { return control.count.load() > 0; }));
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_TRUE(IsWindow(child));
    EXPECT_EQ(context().close_requested.load(), 0);
    SetWindowLongPtrW(child, GWLP_USERDATA, 0);
}

TEST_F(WindowProcedure, EditColourGoesToTheControlNamedByLparam) {
    HWND child = requestchild();
    WindowControl control;
    control.window = child;
    SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    // WM_CTLCOLOREDIT is routed to the control found through the lparam handle. Once the user data
    // is cleared, the procedure answers 0 itself.
    EXPECT_EQ(graphwindowproc(window(), WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(child)), 77);
    SetWindowLongPtrW(child, GWLP_USERDATA, 0);
    EXPECT_EQ(graphwindowproc(window(), WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(child)), 0);
}

TEST_F(WindowProcedure, CompositionRequestPlacesTheTextInputSpot) {
    CompositionPoint point = {40, 25};
    // wparam 0 is not IMC_SETSTATUSWINDOWPOS, so the text spot must stay where it was.
    PostMessageW(window(), WM_IME_CONTROL, 0, reinterpret_cast<LPARAM>(&point));
    ASSERT_TRUE(headless::wait_idle());
    auto native = host::current_headless_display()->native(window());
    ASSERT_TRUE(native.has_value());
    EXPECT_NE(native->text_spot.x, 40) << "only IMC_SETSTATUSWINDOWPOS places the spot";
    PostMessageW(window(), WM_IME_CONTROL, IMC_SETSTATUSWINDOWPOS, reinterpret_cast<LPARAM>(&point));
    ASSERT_TRUE(headless::wait_idle());
    native = host::current_headless_display()->native(window());
    ASSERT_TRUE(native.has_value());
    EXPECT_EQ(native->text_spot.x, 40);
    EXPECT_EQ(native->text_spot.y, 25);
}

TEST_F(WindowProcedure, CursorIsHiddenOverTheClientUntilInitialisationCompletes) {
    const headless::WindowState s = windowstate();
    // While init_complete is 0, the cursor is hidden over the client. The second move goes to a
    // different point, so it is a real move that updates the cursor again.
    context().init_complete = 0;
    headless::mouse_move(s.client.left + 5, s.client.top + 5);
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_FALSE(windowstate().cursor_visible);
    context().init_complete = 1;
    headless::mouse_move(s.client.left + 6, s.client.top + 5);
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_TRUE(windowstate().cursor_visible);
}

}  // namespace
