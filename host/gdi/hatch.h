// The six hatch patterns: lines on an 8 x 8 cell whose corner is the device origin.
#pragma once

#include <cstdint>

#include "host/win32_types.h"

namespace host::gdi {

// True where the hatch draws a line at device pixel (x, y): the horizontal line is row 0 of
// each cell, the vertical line column 0, the forward diagonal runs from the cell's top left
// corner down to the right and the backward diagonal from its bottom left corner up to the right.
inline bool hatch_bit(int hatch, int64_t x, int64_t y) {
    const int column = static_cast<int>(x & 7);
    const int row = static_cast<int>(y & 7);
    const bool horizontal = row == 0;
    const bool vertical = column == 0;
    const bool forward = column == row;
    const bool backward = column + row == 7;
    switch (hatch) {
        case HS_HORIZONTAL:
            return horizontal;
        case HS_VERTICAL:
            return vertical;
        case HS_FDIAGONAL:
            return forward;
        case HS_BDIAGONAL:
            return backward;
        case HS_CROSS:
            return horizontal || vertical;
        case HS_DIAGCROSS:
            return forward || backward;
        default:
            return false;
    }
}

}  // namespace host::gdi
