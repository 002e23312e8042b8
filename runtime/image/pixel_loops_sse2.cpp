// The pixel loops on SSE2 vectors. The whole file is compiled for SSE2, so it is only ever
// called on a processor that has it (see availablepixelloops).
#include "runtime/image/pixel_loops_isa.h"

#ifdef ZOR_X86_PIXEL_LOOPS
// clang applies the target to every function that follows; GCC takes it for the file.
#ifdef __clang__
#pragma clang attribute push(__attribute__((target("sse2"))), apply_to = function)
#else
#pragma GCC target("sse2")
#endif
#include "runtime/image/pixel_loops_vector.h"

const PixelLoops& sse2pixelloops() {
    static constexpr PixelLoops kLoops = vectorpixelloops<16>("sse2");
    return kLoops;
}
#ifdef __clang__
#pragma clang attribute pop
#endif
#endif
