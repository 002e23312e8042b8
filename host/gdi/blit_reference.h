// The plain reference implementations of BitBlt and StretchBlt: one pixel at a time, every rule
// checked at every pixel.
#pragma once

#include "host/gdi/blit_request.h"

namespace host::gdi {

void reference_bit_blt(const BlitRequest& request);
void reference_stretch_blt(const StretchRequest& request);

}  // namespace host::gdi
