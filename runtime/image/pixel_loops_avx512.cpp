// The pixel loops on AVX-512 vectors. The whole file is compiled for AVX-512, so it is only ever
// called on a processor that has it (see availablepixelloops).
#include "runtime/image/pixel_loops_isa.h"

#ifdef ZOR_X86_PIXEL_LOOPS
// clang applies the target to every function that follows; GCC takes it for the file.
#ifdef __clang__
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw"))), apply_to = function)
#else
#pragma GCC target("avx512f,avx512bw")
#endif
#include "runtime/image/pixel_loops_vector.h"

const PixelLoops& avx512pixelloops() {
    static constexpr PixelLoops kLoops = vectorpixelloops<64>("avx512");
    return kLoops;
}
#ifdef __clang__
#pragma clang attribute pop
#endif
#endif
