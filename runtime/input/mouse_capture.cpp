// Mouse capture: button state, capture held while any button is down, the wheel's client
// position and the mouse queue.
#include "runtime/input/mouse_capture.h"

#include "runtime/core/graph_context.h"
#include "runtime/input/event_queue.h"

namespace {

// Takes the low word as a signed 16-bit value, so a point left of the client area, such as 0xFFFF,
// comes out as -1 rather than 65535.
int32_t lparamx(LPARAM lparam) {
    return static_cast<int16_t>(lparam & 0xFFFF);
}
int32_t lparamy(LPARAM lparam) {
    return static_cast<int16_t>((lparam >> 16) & 0xFFFF);
}

// Captures the mouse to the window that got the press, so the matching button-up reaches it even
// if the pointer leaves that window.
void press(HWND window, int virtual_key, std::atomic<int32_t>& down) {
    zorcontext->key_state[virtual_key].store(1, std::memory_order_relaxed);
    SetCapture(window);
    down.store(1, std::memory_order_relaxed);
}

bool isdown(const std::atomic<int32_t>& button) {
    return button.load(std::memory_order_relaxed) != 0;
}

void recordrelease(LPARAM lparam) {
    zorcontext->release_x.store(lparamx(lparam), std::memory_order_relaxed);
    zorcontext->release_y.store(lparamy(lparam), std::memory_order_relaxed);
}

// Capture is released only once no other button is down: after left then right are pressed,
// releasing left keeps capture until right goes up. The release point is stored for
// atreleaseposition.
void release(int virtual_key, std::atomic<int32_t>& down, const std::atomic<int32_t>& other1,
             const std::atomic<int32_t>& other2, LPARAM lparam) {
    down.store(0, std::memory_order_relaxed);
    zorcontext->key_state[virtual_key].store(0, std::memory_order_relaxed);
    recordrelease(lparam);
    if (!isdown(other1) && !isdown(other2)) ReleaseCapture();
}

// WM_MOUSEWHEEL carries screen coordinates. They are converted to graph-window client coordinates
// and repacked as low and high 16-bit words, so readers decode them like other mouse messages.
LPARAM wheelclientposition(LPARAM lparam) {
    POINT point = {lparamx(lparam), lparamy(lparam)};
    ScreenToClient(zorcontext->hwnd, &point);
    uint32_t packed =
        (static_cast<uint32_t>(point.y & 0xFFFF) << 16) | static_cast<uint32_t>(point.x & 0xFFFF);
    return static_cast<LPARAM>(static_cast<int32_t>(packed));
}

// Keeps the pointer's graph-window client position; a control window's point is moved into
// the graph window's client area.
void trackpointer(HWND window, LPARAM lparam) {
    POINT point = {lparamx(lparam), lparamy(lparam)};
    if (window != zorcontext->hwnd) {
        ClientToScreen(window, &point);
        ScreenToClient(zorcontext->hwnd, &point);
    }
    // Puts y in the high 32 bits and x in the low 32 bits as raw bit patterns, so negative values
    // survive. A single atomic store keeps the pair consistent for readers.
    uint64_t packed = (static_cast<uint64_t>(static_cast<uint32_t>(point.y)) << 32) |
                      static_cast<uint32_t>(point.x);
    zorcontext->pointer.store(packed, std::memory_order_relaxed);
}

bool atreleaseposition(LPARAM lparam) {
    return lparamx(lparam) == zorcontext->release_x.load(std::memory_order_relaxed) &&
           lparamy(lparam) == zorcontext->release_y.load(std::memory_order_relaxed);
}

}  // namespace

// Relies on the platform's numbering, in which the move and the left, right and middle button
// messages form one contiguous range; the wheel message lies outside it.
bool ismousemessage(UINT message) {
    return (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) || message == WM_MOUSEWHEEL;
}

// Returns lparam, rewritten into client coordinates for the wheel. Messages from control windows
// update the button state and pointer but are never queued.
LPARAM mousestep(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    GraphContext& c = *zorcontext;
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            press(window, VK_LBUTTON, c.left_down);
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            press(window, VK_RBUTTON, c.right_down);
            break;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            press(window, VK_MBUTTON, c.middle_down);
            break;
        case WM_LBUTTONUP:
            release(VK_LBUTTON, c.left_down, c.middle_down, c.right_down, lparam);
            break;
        case WM_RBUTTONUP:
            release(VK_RBUTTON, c.right_down, c.left_down, c.middle_down, lparam);
            break;
        case WM_MBUTTONUP:
            release(VK_MBUTTON, c.middle_down, c.left_down, c.right_down, lparam);
            break;
        case WM_MOUSEWHEEL:
            lparam = wheelclientposition(lparam);
            break;
        default:
            break;
    }
    // The wheel's point is already the graph window's.
    trackpointer(message == WM_MOUSEWHEEL ? c.hwnd : window, lparam);
    if (window != c.hwnd) return lparam;
    // A move reported exactly at the last release point is not queued; the button and pointer
    // state above are already updated.
    if (message == WM_MOUSEMOVE && atreleaseposition(lparam)) return lparam;
    capturemouse(message, wparam, lparam);
    return lparam;
}

void capturemouse(UINT message, WPARAM wparam, LPARAM lparam) {
    GraphContext& c = *zorcontext;
    QueuedMessage entry = {};
    entry.hwnd = c.hwnd;
    entry.message = message;
    entry.wparam = static_cast<uint32_t>(wparam);
    entry.lparam = static_cast<int32_t>(lparam);
    entry.time = GetTickCount();
    // Read after mousestep has set the flags, so a button-down entry already includes its own
    // button and a button-up entry no longer does.
    entry.buttons = buttonword();
    c.mouse_queue->push(entry);
}

// Bit 0 is left, bit 1 is right and bit 2 is middle. press and release store only 0 or 1, so the
// shifted flags never overlap.
uint32_t buttonword() {
    const GraphContext& c = *zorcontext;
    return static_cast<uint32_t>(c.left_down.load(std::memory_order_relaxed) |
                                 (c.right_down.load(std::memory_order_relaxed) << 1) |
                                 (c.middle_down.load(std::memory_order_relaxed) << 2));
}
