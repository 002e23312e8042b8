// The pixel loops on AVX2 vectors. The whole file is compiled for AVX2, so it is only ever
// called on a processor that has it (see availablepixelloops).
#include "runtime/image/pixel_loops_isa.h"

#ifdef ZOR_X86_PIXEL_LOOPS
#pragma GCC target("avx2")
#include "runtime/image/pixel_loops_vector.h"

const PixelLoops& avx2pixelloops() {
    static constexpr PixelLoops kLoops = vectorpixelloops<32>("avx2");
    return kLoops;
}
#endif
