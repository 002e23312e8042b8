// Colour words (0xAARRGGBB, the pixel layout) as GDI takes them: red and blue swapped, the
// green and top bytes kept.
#pragma once

#include <cstdint>

#include "host/win32.h"

inline COLORREF colorrefof(uint32_t color) {
    return ((color >> 16) & 0xFFu) | ((color & 0xFFu) << 16) | (color & 0xFF00FF00u);
}
