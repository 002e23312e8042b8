// The GDI+ bitmaps of the host: 32-bit pixels over the caller's memory or our own, known by
// address so that a foreign or disposed image is refused.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ole/ole_api.h"

namespace host {

struct Bitmap final : Gdiplus::GpBitmap {
    int width = 0;
    int height = 0;
    ptrdiff_t stride = 0;
    Gdiplus::PixelFormat format = 0;
    uint8_t* scan0 = nullptr;
    std::vector<uint8_t> owned;  // when the caller gave no pixels
};

// The live bitmap behind image, or null.
const Bitmap* find_bitmap(const Gdiplus::GpImage* image);

}  // namespace host
