// The window view: the rectangle of the visual page shown in the client area; a new size
// resizes the graph window in place.
#include "runtime/core/graph_context.h"
#include "runtime/image/image_argument.h"

namespace {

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
    MoveWindow(window, frame.left, frame.top, static_cast<int>(width), static_cast<int>(height),
               TRUE);
}

}  // namespace

void setwindowview(int left, int top, int right, int bottom) {
    GraphContext& context = *zorcontext;
    // Differences taken wide and wrapped back, as the 32-bit fields hold them.
    const int view_width = static_cast<int>(static_cast<long long>(right) - left);
    const int view_height = static_cast<int>(static_cast<long long>(bottom) - top);
    const bool same_origin = context.view_x == left && context.view_y == top;
    const bool same_size = context.view_width == view_width && context.view_height == view_height;
    context.view_x = left;
    context.view_y = top;
    context.view_width = view_width;
    context.view_height = view_height;
    if (same_origin && same_size) return;
    lowerupdatemark();
    if (same_size) return;
    fitclientarea(context.hwnd, view_width, view_height);
}
