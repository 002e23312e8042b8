// The image argument rule shared by every operation that takes a PIMAGE.
#include "runtime/image/image_argument.h"

#include "runtime/core/graph_context.h"
#include "runtime/image/image_validity.h"

namespace {

constexpr int kPageCount = 4;

// A non-null value: small values are page numbers, others the image itself. The stored target
// goes through here too, so a page value given to setdrawtarget still names its page.
PIMAGE imageorpage(PIMAGE pimg) {
    if (isrealimage(pimg)) return pimg;
    const uintptr_t page = reinterpret_cast<uintptr_t>(pimg) & 15;
    return page < kPageCount ? zorcontext->pages[page] : nullptr;
}

}  // namespace

void lowerupdatemark() {
    zorcontext->update_mark.fetch_sub(1, std::memory_order_relaxed);
}

PIMAGE resolveimage(PIMAGE pimg, NullArgument rule, const char* caller) {
    if (pimg == nullptr) {
        if (rule == NullArgument::lowersmark) lowerupdatemark();
        pimg = zorcontext->current_target;
        if (pimg == nullptr) return nullptr;
    }
    PIMAGE image = imageorpage(pimg);
    if (image != nullptr) checkimageof(image, caller);
    return image;
}

PIMAGE livecurrenttarget() {
    PIMAGE target = zorcontext->current_target;
    PIMAGE image = target != nullptr ? imageorpage(target) : nullptr;
    return image != nullptr && image->type_tag == IMAGE_TYPE_TAG ? image : nullptr;
}
