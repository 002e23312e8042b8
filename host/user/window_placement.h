// Where a window goes and how large it may be: default positions and sizes of new windows, the
// platform's size limit, and rectangles that stay inside the coordinate range.
#pragma once

#include "host/user/window_manager.h"

namespace host {

// The outer rectangle of a new window from CreateWindowExW's arguments (CW_USEDEFAULT
// resolved: top-level windows cascade over the screen, child windows start at 0), its size
// limited as limit_outer_size says.
RECT initial_outer_rect(WindowManager& wm, DWORD style, bool child, int x, int y, int width,
                        int height);
// A window's outer size as the platform allows it: never negative, and no larger than the
// maximum tracking size (SM_CXMAXTRACK x SM_CYMAXTRACK) for a window with a sizing frame or an
// overlapped one; popup and child windows without a sizing frame keep any size.
struct OuterSize {
    int width;
    int height;
};
OuterSize limit_outer_size(DWORD style, int width, int height);
// The rectangle of that size at (x, y); an edge that would pass the end of the coordinate range
// stops there.
RECT outer_rect_at(int x, int y, int width, int height);

}  // namespace host
