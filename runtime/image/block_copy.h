// The fast path of a SRCCOPY block between two images: a row-by-row copy of pixel words when
// the block needs no clipping at all; everything else is left to BitBlt.
#pragma once

#include "runtime/graphics.h"

// True when the block was copied; false when BitBlt must do it. Coordinates are logical, as
// BitBlt takes them.
bool copyblockdirectly(IMAGE& dst, int x, int y, int w, int h, const IMAGE& src, int sx, int sy);
