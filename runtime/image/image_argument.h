// The image argument rule: how a PIMAGE argument names an image (null: the current target;
// 1..31: a page; anything else: the image itself), and the update mark a null argument lowers.
#pragma once

#include <cstdint>

#include "runtime/graphics.h"

enum class NullArgument {
    lowersmark,  // drawing on the default target: presentation must catch up
    keepsmark,   // queries and settings that do not change what is shown
};

// The image that pimg names, or null when it names none (a page never created, the page
// values whose low four bits are 4..15, no current target yet). A named image without its tag (a
// freed one) ends the process as a damaged record of the calling operation.
PIMAGE resolveimage(PIMAGE pimg, NullArgument rule, const char* caller = __builtin_FUNCTION());
// The current target, or null when there is none or it has been freed: for borrowing its device
// context, which must not end the process.
PIMAGE livecurrenttarget();
// Whether pimg can be an image at all: null and the page values are not. Arguments that must be
// real images (sources, alpha images, freeimage) are refused when this is false.
inline bool isrealimage(const IMAGE* pimg) {
    return reinterpret_cast<uintptr_t>(pimg) >= 32;
}
// Tells presentation that the default target changed.
void lowerupdatemark();
