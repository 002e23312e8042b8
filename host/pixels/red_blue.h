// Pixel words hold 0xAARRGGBB, GDI's COLORREF 0x00BBGGRR: between the two, red and blue trade
// places while green and the top byte stay.
#pragma once

#include <cstdint>

namespace host::pixels {

// Its own inverse.
constexpr uint32_t swap_red_blue(uint32_t word) {
    return (word & 0xFF00FF00u) | ((word & 0xFFu) << 16) | ((word >> 16) & 0xFFu);
}

}  // namespace host::pixels
