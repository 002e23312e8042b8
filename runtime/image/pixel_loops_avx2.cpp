// The pixel loops on AVX2 vectors. The whole file is compiled for AVX2, so it is only ever
// called on a processor that has it (see pixelloopvariants).
#include "runtime/image/pixel_loops_isa.h"

#ifdef ZOR_X86
ZOR_TARGET_BEGIN("avx2")
#include "runtime/image/pixel_loops_vector.h"

const PixelLoops& avx2pixelloops() {
    static constexpr PixelLoops kLoops = vectorpixelloops<32>();
    return kLoops;
}
ZOR_TARGET_END
#endif
