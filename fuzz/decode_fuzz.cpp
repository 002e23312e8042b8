// Fuzz target: arbitrary bytes through IMAGE::getimage, and so through the memory stream, the
// picture loader, every decoder and the rendering into the image.
#include <cstdint>

#include "runtime/graphics.h"
#include "tests/support/windowless_context.h"

namespace {

PIMAGE target_image = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Enough of a graph context for images to be built and decoded into.
    testsupport::preparewindowlesscontext(64, 64);
    target_image = newimage(1, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int result = target_image->getimage(data, static_cast<unsigned>(size));
    if (result == 0 && imagewidth(target_image) * imageheight(target_image) > 0) {
        // Touch the decoded corners, so a surface smaller than reported would be caught.
        volatile uint32_t corner =
            pixelat(imagewidth(target_image) - 1, imageheight(target_image) - 1, target_image);
        (void)corner;
    }
    return 0;
}
