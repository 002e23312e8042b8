// Pointer input from the back end: routed to the capturing window or the window under the
// pointer, in client coordinates (non-client messages over frames), with double clicks.
#include <cstdlib>

#include "host/kernel/kernel_api.h"
#include "host/user/focus.h"
#include "host/user/frame_model.h"
#include "host/user/key_state.h"
#include "host/user/user_api.h"
#include "host/user/window_manager_input.h"
#include "host/user/window_manager.h"

namespace host::input {
namespace {

// A second press counts as a double click within 500 ms of the first and within 2 pixels of it on
// each axis.
constexpr DWORD kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 2;  // GetSystemMetrics(SM_CXDOUBLECLK) is twice this

// kButtons is indexed by the back end's button number: 0 left, 1 right, 2 middle.
struct Button {
    int virtual_key;
    UINT down;
    UINT up;
    UINT double_click;
};

constexpr Button kButtons[] = {
    {VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
    {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
    {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
};

struct Route {
    Window* window = nullptr;
    bool client = true;
    int hit_test = 0;  // nonzero: WM_SETCURSOR goes first (not while the mouse is captured)
};

// The test is half-open: points on the right or bottom edge lie outside.
bool contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Between the top frame inset and the client area is the caption; anywhere else outside the client
// area is border. The left inset stands in for the top one. With outer.top 100, inset 4 and
// client.top 130, y 110 gives HTCAPTION and y 102 gives HTBORDER.
int frame_hit_test(WindowManager& wm, const Window& window, POINT p) {
    RECT outer = outer_on_screen(wm, window);
    RECT client = client_on_screen(wm, window);
    int frame = frame_insets(window.style).left;
    return p.y < client.top && p.y >= outer.top + frame ? HTCAPTION : HTBORDER;
}

// The cursor position and hover window are updated before capture is checked. A capturing window
// wins over the window under the pointer and gets client coordinates with hit test 0.
Route route_pointer(WindowManager& wm, POINT p) {
    wm.cursor_pos = p;
    Window* under = window_at(wm, p);
    wm.hover = under != nullptr ? under->handle() : nullptr;
    if (Window* capture = find_window(wm, wm.capture)) return Route{capture, true, 0};
    if (under == nullptr) return Route{};
    if (contains(client_on_screen(wm, *under), p)) return Route{under, true, HTCLIENT};
    return Route{under, false, frame_hit_test(wm, *under, p)};
}

void deliver(WindowManager& wm, const Route& route, UINT client_message, POINT p) {
    if (route.window == nullptr || route.window->owner == nullptr) return;
    MSG msg{route.window->handle(), client_message, 0, 0, GetTickCount(), p};
    if (route.client) {
        RECT client = client_on_screen(wm, *route.window);
        msg.wParam = mouse_key_flags(wm);
        msg.lParam = MAKELPARAM(p.x - client.left, p.y - client.top);
    } else {
        // The non-client message keeps the same offset from WM_NCMOUSEMOVE that the client message
        // has from WM_MOUSEMOVE, so WM_LBUTTONDOWN becomes WM_NCLBUTTONDOWN. The point stays in
        // screen coordinates.
        msg.message = client_message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        msg.wParam = static_cast<WPARAM>(route.hit_test);
        msg.lParam = MAKELPARAM(p.x, p.y);
    }
    // The hit test travels with the item so that GetMessageW sends WM_SETCURSOR before returning
    // it.
    InputMessage item(msg, route.hit_test);
    item.keys = wm.keys;
    route.window->owner->input.push_back(item);
    wake_owners();
}

// A press close to the previous one, in time and place, on a window whose class asks for it.
bool is_double_click(WindowManager& wm, const Route& route, UINT message, POINT p) {
    const ClickRecord& last = wm.last_click;
    // Presses in the non-client area never make a double click. The tick difference is unsigned,
    // so it stays correct when the counter wraps.
    return route.client && (route.window->window_class->style & CS_DBLCLKS) != 0 &&
           last.window == route.window->handle() && last.message == message &&
           GetTickCount() - last.time <= kDoubleClickMs &&
           std::abs(p.x - last.point.x) <= kDoubleClickSlop &&
           std::abs(p.y - last.point.y) <= kDoubleClickSlop;
}

UINT press_message(WindowManager& wm, const Route& route, const Button& button, POINT p) {
    if (is_double_click(wm, route, button.down, p)) {
        // Clearing the record makes a third quick press start a new pair instead of giving a
        // second double click.
        wm.last_click = ClickRecord{};
        return button.double_click;
    }
    wm.last_click = ClickRecord{route.window->handle(), button.down, GetTickCount(), p};
    return button.down;
}

}  // namespace

void WindowManagerSink::mouse_move(POINT screen) {
    WindowManager& wm = window_manager();
    std::lock_guard lock(wm.mutex);
    deliver(wm, route_pointer(wm, screen), WM_MOUSEMOVE, screen);
}

void WindowManagerSink::mouse_button(int button, bool down, POINT screen) {
    // Button numbers outside the table are ignored.
    if (button < 0 || button > 2) return;
    const Button& b = kButtons[button];
    WindowManager& wm = window_manager();
    std::lock_guard lock(wm.mutex);
    // The button is recorded before routing, so a press's MK_* flags already include the button
    // itself.
    record_key(wm, b.virtual_key, down);
    Route route = route_pointer(wm, screen);
    if (route.window == nullptr) return;
    // Releases neither activate a window nor touch the click record.
    if (!down) {
        deliver(wm, route, b.up, screen);
        return;
    }
    // A press first activates the top-level window above its target, then queues the press.
    Window& top_level = root_of(*route.window);
    if (wm.active != top_level.handle()) activate(wm, top_level);
    deliver(wm, route, press_message(wm, route, b, screen), screen);
}

void WindowManagerSink::mouse_wheel(int delta, POINT screen) {
    WindowManager& wm = window_manager();
    std::lock_guard lock(wm.mutex);
    // Called only to update the cursor position and hover window; the route it returns is not
    // used.
    route_pointer(wm, screen);
    // The wheel goes where the keyboard goes, with its position in screen coordinates.
    Window* target = find_window(wm, wm.capture);
    if (target == nullptr) target = keyboard_target(wm);
    if (target == nullptr) target = window_at(wm, screen);
    if (target == nullptr || target->owner == nullptr) return;
    // The low word holds the key flags and the high word the delta as 16 bits, so -120 is stored
    // as 0xFF88.
    WPARAM wparam = (mouse_key_flags(wm) & 0xFFFF) | (WPARAM{static_cast<WORD>(delta)} << 16);
    target->owner->input.push_back(
        InputMessage{MSG{target->handle(), WM_MOUSEWHEEL, wparam, MAKELPARAM(screen.x, screen.y),
                         GetTickCount(), screen}});
    wake_owners();
}

}  // namespace host::input

UINT WINAPI GetDoubleClickTime() {
    return host::input::kDoubleClickMs;
}
