// Colour words (0xAARRGGBB, the pixel layout) as GDI takes them: red and blue swapped, the
// green and top bytes kept.
#pragma once

#include <cstdint>

#include "host/pixels/red_blue.h"
#include "host/win32.h"

inline COLORREF colorrefof(uint32_t color) {
#ifdef _WIN32
    // The system's GDI reads a COLORREF's top byte as flags (1: a palette index, 2: a palette
    // colour), so an alpha byte there draws some other colour, mostly black; its drawing leaves
    // the alpha byte of the pixels 0 in any case.
    color &= 0x00FFFFFFu;
#endif
    return host::pixels::swap_red_blue(color);
}
