// Run lengths of a 16-bit line pattern, for ExtCreatePen.
#include "runtime/image/pen_dashes.h"

namespace {

constexpr int kBits = 16;

bool bitat(uint16_t pattern, int index) {
    return ((pattern >> (index % kBits)) & 1) != 0;
}

// The first bit that starts a dash: set, with a clear bit before it (round the circle).
int firstdash(uint16_t pattern) {
    int index = 0;
    while (!(bitat(pattern, index) && !bitat(pattern, index + kBits - 1))) ++index;
    return index;
}

}  // namespace

PenDashes pendashes(uint16_t pattern) {
    constexpr DWORD kGeometric = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_ROUND;
    PenDashes dashes = {};
    if (pattern == 0xFFFF) {
        dashes.style = kGeometric | PS_SOLID;
        return dashes;
    }
    if (pattern == 0) {
        dashes.style = kGeometric | PS_NULL;
        return dashes;
    }
    dashes.style = kGeometric | PS_USERSTYLE;
    const int start = firstdash(pattern);
    DWORD run = 1;
    for (int step = 1; step < kBits; ++step) {
        if (bitat(pattern, start + step) == bitat(pattern, start + step - 1)) {
            ++run;
        } else {
            dashes.runs[dashes.count++] = run;
            run = 1;
        }
    }
    dashes.runs[dashes.count++] = run;
    return dashes;
}
