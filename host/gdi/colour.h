// COLORREF to pixel word. The top byte of a COLORREF is the pixel's alpha byte, so a colour
// word 0xAARRGGBB that the runtime turned into a COLORREF lands in memory exactly as it was.
#pragma once

#include <cstdint>

#include "host/pixels/red_blue.h"
#include "host/win32_types.h"

namespace host::gdi {

// 0xAABBGGRR -> 0xAARRGGBB.
constexpr uint32_t pixel_of(COLORREF color) {
    return pixels::swap_red_blue(color);
}

}  // namespace host::gdi
