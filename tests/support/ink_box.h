// The box that drawn ink covers on a background: where text or a shape landed.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

namespace testsupport {

// Right and bottom are exclusive. A picture without ink gives an empty box: left and top at
// the picture's width and height, right and bottom at 0.
struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    int count = 0;  // pixels of ink
    bool empty() const { return count == 0; }
    std::array<int, 4> bounds() const { return {left, top, right, bottom}; }
};

std::ostream& operator<<(std::ostream& out, const InkBox& box);

// The smallest box holding every pixel of a top-down picture that differs from background in
// the bits of `compared` (a mask of 0x00FFFFFF leaves alpha out).
InkBox ink_box(const uint32_t* pixels, int width, int height, uint32_t background,
               uint32_t compared = 0xFFFFFFFFu);
InkBox ink_box(const std::vector<uint32_t>& pixels, int width, uint32_t background,
               uint32_t compared = 0xFFFFFFFFu);

}  // namespace testsupport
