// Fuzz target: arbitrary bytes through IMAGE::getimage, and so through the memory stream, the
// picture loader, every decoder and the rendering into the image.
#include <cstdint>
#include <cstring>

#include "host/headless.h"
#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"

namespace {

PIMAGE target_image = nullptr;

// A graph context without a window: a reference device context and page 0 as the target,
// enough for images to be built and decoded into.
void prepare_context() {
    headless::use();
    std::memset(static_cast<void*>(zorcontext), 0, sizeof(GraphContext));
    zorcontext->active_dc = CreateCompatibleDC(nullptr);
    zorcontext->width = 64;
    zorcontext->height = 64;
    setdrawpage(0);
    setdrawtarget(nullptr);
    target_image = newimage(1, 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepare_context();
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
