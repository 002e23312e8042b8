// What a top-level window shows: its client pixels with its visible child windows on top.
#pragma once

#include <cstdint>
#include <vector>

#include "host/win32_types.h"

namespace host {

struct ComposedPixels {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
};

// Call without holding the window manager's lock.
ComposedPixels compose_client_pixels(HWND top_level);

}  // namespace host
