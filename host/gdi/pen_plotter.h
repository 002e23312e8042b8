// Writes pen pixels into a surface, inside the clip.
#pragma once

#include <cstdint>

#include "host/gdi/box.h"
#include "host/gdi/surface.h"

namespace host::gdi {

struct PenPlotter {
    Surface surface;
    Box clip;  // within the surface
    uint32_t pixel = 0;

    void plot(int64_t x, int64_t y) const {
        if (clip.contains(x, y)) surface.at(x, y) = pixel;
    }
};

}  // namespace host::gdi
