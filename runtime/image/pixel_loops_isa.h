// The pixel loop variants for x86 instruction sets, each compiled in a file of its own for its
// instruction set; call one only when the processor has that set.
#pragma once

#include "runtime/image/pixel_loops.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define ZOR_X86_PIXEL_LOOPS 1

const PixelLoops& sse2pixelloops();
const PixelLoops& avx2pixelloops();
const PixelLoops& avx512pixelloops();
#endif
