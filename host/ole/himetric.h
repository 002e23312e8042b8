// Picture extents in HIMETRIC (hundredths of a millimetre) at 96 pixels per inch.
#pragma once

#include "host/win32_types.h"

namespace host {

constexpr int kPixelsPerInch = 96;
constexpr int kHimetricPerInch = 2540;

// Rounded to nearest, so MulDiv(result, 96, 2540) gives `pixels` back for every side up to
// far beyond the largest picture: the rounding error of 0.5 HIMETRIC is 0.02 pixels.
constexpr LONG pixels_to_himetric(int pixels) {
    const int64_t scaled = int64_t{pixels} * kHimetricPerInch;
    return static_cast<LONG>((scaled + kPixelsPerInch / 2) / kPixelsPerInch);
}

}  // namespace host
