// Fast paths of BitBlt and StretchBlt: rectangles clipped once, then whole rows at a time.
#pragma once

#include "host/gdi/blit_request.h"

namespace host::gdi {

void fast_bit_blt(const BlitRequest& request);
void fast_stretch_blt(const StretchRequest& request);

}  // namespace host::gdi
