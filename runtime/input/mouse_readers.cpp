// The mouse readers of the user thread: the pointer and buttons as the UI thread captured
// them, and the mouse queue read in order through the queue's own reader, which the control
// dispatch does not move.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"
#include "runtime/input/event_queue.h"
#include "runtime/input/mouse_capture.h"

namespace {

// The graph window's class does not ask for double clicks (a control would then miss the
// second press), so the reader tells them from the capture times and positions of presses.
struct LastPress {
    uint32_t button = 0;
    uint32_t time = 0;
    int32_t x = 0;
    int32_t y = 0;
};
LastPress lastpress;

// A client coordinate moved by the view's origin; a page pixel past the int range reads as the
// nearest int.
int32_t pagecoordinate(int32_t client, int32_t origin) {
    const int64_t page = int64_t{client} + origin;
    return static_cast<int32_t>(std::clamp<int64_t>(page, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

bool graphready() {
    return zorcontext->window_ready.load(std::memory_order_acquire) != 0;
}

struct Decoded {
    int32_t kind;
    uint32_t button;
};

Decoded decodemessage(uint32_t message) {
    switch (message) {
        case WM_MOUSEMOVE:
            return {MOUSE_MOVE, 0};
        case WM_LBUTTONDOWN:
            return {MOUSE_PRESS, MOUSE_LEFT};
        case WM_RBUTTONDOWN:
            return {MOUSE_PRESS, MOUSE_RIGHT};
        case WM_MBUTTONDOWN:
            return {MOUSE_PRESS, MOUSE_MIDDLE};
        case WM_LBUTTONUP:
            return {MOUSE_RELEASE, MOUSE_LEFT};
        case WM_RBUTTONUP:
            return {MOUSE_RELEASE, MOUSE_RIGHT};
        case WM_MBUTTONUP:
            return {MOUSE_RELEASE, MOUSE_MIDDLE};
        case WM_LBUTTONDBLCLK:
            return {MOUSE_DOUBLECLICK, MOUSE_LEFT};
        case WM_RBUTTONDBLCLK:
            return {MOUSE_DOUBLECLICK, MOUSE_RIGHT};
        case WM_MBUTTONDBLCLK:
            return {MOUSE_DOUBLECLICK, MOUSE_MIDDLE};
        case WM_MOUSEWHEEL:
            return {MOUSE_WHEEL, 0};
        default:
            return {0, 0};
    }
}

// A press of the same button as the previous one, soon enough and close enough.
bool secondpress(const QueuedMessage& entry, uint32_t button, int32_t x, int32_t y) {
    return lastpress.button == button && entry.time - lastpress.time <= GetDoubleClickTime() &&
           std::abs(x - lastpress.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(y - lastpress.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// The event of one entry; take: the reader moves on, so the press is remembered.
MouseEvent toevent(const QueuedMessage& entry, bool take) {
    Decoded decoded = decodemessage(entry.message);
    MouseEvent event = {};
    event.kind = decoded.kind;
    event.button = decoded.button;
    event.x = static_cast<int16_t>(entry.lparam & 0xFFFF);
    event.y = static_cast<int16_t>((entry.lparam >> 16) & 0xFFFF);
    if (event.kind == MOUSE_PRESS && secondpress(entry, event.button, event.x, event.y))
        event.kind = MOUSE_DOUBLECLICK;
    if (take && event.kind == MOUSE_PRESS) lastpress = {event.button, entry.time, event.x, event.y};
    if (take && event.kind == MOUSE_DOUBLECLICK) lastpress = {};
    event.x = pagecoordinate(event.x, zorcontext->view_x);
    event.y = pagecoordinate(event.y, zorcontext->view_y);
    event.buttons = entry.buttons;
    if (event.kind == MOUSE_WHEEL) event.wheel = static_cast<int16_t>(entry.wparam >> 16);
    if (entry.wparam & MK_SHIFT) event.modifiers |= KEYMOD_SHIFT;
    if (entry.wparam & MK_CONTROL) event.modifiers |= KEYMOD_CTRL;
    return event;
}

MouseEvent nextevent(bool take) {
    if (!graphready()) return MouseEvent{};
    QueuedMessage entry;
    if (!zorcontext->mouse_queue->readnext(entry, take)) return MouseEvent{};
    return toevent(entry, take);
}

}  // namespace

int mousepos(int* x, int* y) {
    uint64_t packed = zorcontext->pointer.load(std::memory_order_relaxed);
    if (x != nullptr)
        *x = pagecoordinate(static_cast<int32_t>(packed & 0xFFFFFFFFu), zorcontext->view_x);
    if (y != nullptr) *y = pagecoordinate(static_cast<int32_t>(packed >> 32), zorcontext->view_y);
    return 0;
}

uint32_t mousebuttons() {
    return buttonword();
}

MouseEvent peekmouseevent() {
    return nextevent(false);
}

MouseEvent readmouseevent() {
    return nextevent(true);
}
