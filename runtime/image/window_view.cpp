// The window view: the rectangle of the visual page shown in the client area; a new size
// resizes the graph window in place.
#include <algorithm>

#include "runtime/core/graph_context.h"
#include "runtime/image/image_argument.h"
#include "runtime/image/page_guard.h"

namespace {

// The window size that gives the wanted client size, no larger than a window the platform lets
// a user drag to: a view beyond the screen shows in a window that fits it.
long long limitedsize(long long wanted, int max_track) {
    return std::clamp<long long>(wanted, 0, max_track);
}

// Grows or shrinks the window by the difference between the wanted and the present client
// size, keeping its position (relative to the parent's client area for a child window).
void fitclientarea(HWND window, int client_width, int client_height) {
    RECT client = {};
    RECT frame = {};
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    if (HWND parent = GetParent(window)) {
        POINT corner = {0, 0};
        ClientToScreen(parent, &corner);
        frame.left -= corner.x;
        frame.right -= corner.x;
        frame.top -= corner.y;
        frame.bottom -= corner.y;
    }
    const long long width =
        static_cast<long long>(frame.right) - frame.left + client_width - client.right;
    const long long height =
        static_cast<long long>(frame.bottom) - frame.top + client_height - client.bottom;
    MoveWindow(window, frame.left, frame.top,
               static_cast<int>(limitedsize(width, GetSystemMetrics(SM_CXMAXTRACK))),
               static_cast<int>(limitedsize(height, GetSystemMetrics(SM_CYMAXTRACK))), TRUE);
}

// The view fields change only while the UI thread is kept out of its paint.
void storeview(int left, int top, int view_width, int view_height) {
    PageGuard guard;
    zorcontext->view_x = left;
    zorcontext->view_y = top;
    zorcontext->view_width = view_width;
    zorcontext->view_height = view_height;
}

}  // namespace

void setwindowview(int left, int top, int right, int bottom) {
    const GraphContext& context = *zorcontext;
    // Differences taken wide and wrapped back, as the 32-bit fields hold them.
    const int view_width = static_cast<int>(static_cast<long long>(right) - left);
    const int view_height = static_cast<int>(static_cast<long long>(bottom) - top);
    const bool same_origin = context.view_x == left && context.view_y == top;
    const bool same_size = context.view_width == view_width && context.view_height == view_height;
    storeview(left, top, view_width, view_height);
    if (same_origin && same_size) return;
    lowerupdatemark();
    if (same_size) return;
    fitclientarea(context.hwnd, view_width, view_height);
}
