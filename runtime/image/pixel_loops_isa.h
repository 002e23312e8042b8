// The pixel loop variants for x86 instruction sets, each compiled in a file of its own for its
// instruction set; call one only when the processor has that set.
#pragma once

#include "host/pixels/instruction_sets.h"
#include "runtime/image/pixel_loops.h"

#ifdef ZOR_X86
const PixelLoops& sse2pixelloops();
const PixelLoops& avx2pixelloops();
const PixelLoops& avx512pixelloops();
#endif
