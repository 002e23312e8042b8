// The pixel loops on AVX2 vectors. The whole file is compiled for AVX2, so it is only ever
// called on a processor that has it (see availablepixelloops).
#include "runtime/image/pixel_loops_isa.h"

#ifdef ZOR_X86_PIXEL_LOOPS
// clang applies the target to every function that follows; GCC takes it for the file.
#ifdef __clang__
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC target("avx2")
#endif
#include "runtime/image/pixel_loops_vector.h"

const PixelLoops& avx2pixelloops() {
    static constexpr PixelLoops kLoops = vectorpixelloops<32>("avx2");
    return kLoops;
}
#ifdef __clang__
#pragma clang attribute pop
#endif
#endif
