// The dashes of a user-styled pen (style 7), read from a 16-bit line pattern.
#pragma once

#include <cstdint>

#include "host/win32.h"

struct PenDashes {
    DWORD style;     // the ExtCreatePen style bits
    DWORD count;     // entries of runs in use; 0 unless style is PS_USERSTYLE
    DWORD runs[16];  // dash, gap, dash, gap ... lengths in pixels
};

// A set bit draws, a clear bit leaves a gap; the pattern repeats along the line with its 16
// bits read from bit 0 up. The runs are read round the circle starting at the first dash, so the
// list always starts with a dash and alternates; a pattern with no change is solid (all bits
// set) or draws nothing (no bit set). Dash ends are flat so each run covers exactly its pixels.
PenDashes pendashes(uint16_t pattern);
