// COLORREF to pixel word. The top byte of a COLORREF is the pixel's alpha byte, so a colour
// word 0xAARRGGBB that the runtime turned into a COLORREF lands in memory exactly as it was.
#pragma once

#include <cstdint>

#include "host/win32_types.h"

namespace host::gdi {

// 0xAABBGGRR -> 0xAARRGGBB: red and blue swap, green and the top byte stay.
constexpr uint32_t pixel_of(COLORREF color) {
    return (color & 0xFF00FF00u) | ((color & 0xFFu) << 16) | ((color >> 16) & 0xFFu);
}

}  // namespace host::gdi
