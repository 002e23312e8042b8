// Default positions and sizes: a cascade of top-level windows down the virtual screen.
#include "host/user/window_placement.h"

#include <algorithm>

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
    if (offset + width > screen.width || offset + height > screen.height) {
        wm.cascade_step = 0;
        offset = step;
    }
    ++wm.cascade_step;
    return POINT{offset, offset};
}

}  // namespace

RECT initial_outer_rect(WindowManager& wm, bool child, int x, int y, int width, int height) {
    if (width != CW_USEDEFAULT) width = std::max(width, 0);
    height = std::max(height, 0);  // also a CW_USEDEFAULT height, which only width may ask for
    if (child) {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
        return RECT{x, y, x + width, y + height};
    }
    ScreenSize screen = display().screen_size();
    if (width == CW_USEDEFAULT) {
        width = screen.width * 3 / 4;
        height = screen.height * 3 / 4;
    }
    if (x == CW_USEDEFAULT) {
        POINT at = next_cascade_position(wm, width, height, screen);
        x = at.x;
        y = at.y;
    }
    return RECT{x, y, x + width, y + height};
}

}  // namespace host
