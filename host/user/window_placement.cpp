// Default positions and sizes: a cascade of top-level windows down the virtual screen; the
// platform's limit on window sizes.
#include "host/user/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "host/display/display.h"
#include "host/user/user_api.h"

namespace host {
namespace {

// One caption and frame further right and down per window, so every caption stays visible.
int cascade_offset() {
    return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
}

POINT next_cascade_position(WindowManager& wm, int width, int height, ScreenSize screen) {
    int step = cascade_offset();
    int offset = step * (wm.cascade_step + 1);
    if (static_cast<int64_t>(offset) + width > screen.width ||
        static_cast<int64_t>(offset) + height > screen.height) {
        wm.cascade_step = 0;
        offset = step;
    }
    ++wm.cascade_step;
    return POINT{offset, offset};
}

// Windows sizes these within the tracking limits; a popup or child window it leaves alone.
bool tracks_size(DWORD style) {
    return (style & WS_THICKFRAME) != 0 || (style & (WS_POPUP | WS_CHILD)) == 0;
}

int far_edge(int start, int length) {
    const int64_t edge = static_cast<int64_t>(start) + length;
    return static_cast<int>(std::min<int64_t>(edge, std::numeric_limits<int>::max()));
}

}  // namespace

OuterSize limit_outer_size(DWORD style, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (tracks_size(style)) {
        width = std::min(width, GetSystemMetrics(SM_CXMAXTRACK));
        height = std::min(height, GetSystemMetrics(SM_CYMAXTRACK));
    }
    return OuterSize{width, height};
}

RECT outer_rect_at(int x, int y, int width, int height) {
    return RECT{x, y, far_edge(x, width), far_edge(y, height)};
}

RECT initial_outer_rect(WindowManager& wm, DWORD style, bool child, int x, int y, int width,
                        int height) {
    if (width != CW_USEDEFAULT) width = std::max(width, 0);
    height = std::max(height, 0);  // also a CW_USEDEFAULT height, which only width may ask for
    if (child) {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
    } else if (width == CW_USEDEFAULT) {
        ScreenSize screen = display().screen_size();
        width = screen.width * 3 / 4;
        height = screen.height * 3 / 4;
    }
    const OuterSize size = limit_outer_size(style, width, height);
    if (!child && x == CW_USEDEFAULT) {
        POINT at = next_cascade_position(wm, size.width, size.height, display().screen_size());
        x = at.x;
        y = at.y;
    }
    return outer_rect_at(x, y, size.width, size.height);
}

}  // namespace host
