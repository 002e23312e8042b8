/*
 * Finds the smallest box around pixels that differ from a background in the masked bits, to locate
 * drawn text or shapes. The vector overload works out the height and hands off to the pointer
 * overload.
 */
#include "tests/support/ink_box.h"

#include <algorithm>

namespace testsupport {

std::ostream& operator<<(std::ostream& out, const InkBox& box) {
    return out << "ink of " << box.count << " pixels in (" << box.left << ", " << box.top
               << ") to (" << box.right << ", " << box.bottom << ")";
}

InkBox ink_box(const uint32_t* pixels, int width, int height, uint32_t background,
               uint32_t compared) {
    // Starting left and top at the picture's width and height and right and bottom at 0 lets min
    // and max close onto the first ink pixel; with no ink the box stays inverted and count stays
    // 0.
    InkBox box{width, height, 0, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The XOR sets the bits where pixel and background differ, and the mask keeps only the
            // compared ones: with 0x00FFFFFF, a pixel 0xFF000000 on background 0 is not ink.
            if (((pixels[static_cast<size_t>(y) * width + x] ^ background) & compared) == 0)
                continue;
            ++box.count;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}

InkBox ink_box(const std::vector<uint32_t>& pixels, int width, uint32_t background,
               uint32_t compared) {
    // Only whole rows are counted, so a partial last row is left out, and a width of 0 or less
    // gives height 0.
    const int height = width > 0 ? static_cast<int>(pixels.size() / width) : 0;
    return ink_box(pixels.data(), width, height, background, compared);
}

}  // namespace testsupport
