// The pixel loops on AVX-512 vectors. The whole file is compiled for AVX-512, so it is only ever
// called on a processor that has it (see pixelloopvariants).
#include "runtime/image/pixel_loops_isa.h"

#ifdef ZOR_X86
ZOR_TARGET_BEGIN("avx512f,avx512bw")
#include "runtime/image/pixel_loops_vector.h"

const PixelLoops& avx512pixelloops() {
    static constexpr PixelLoops kLoops = vectorpixelloops<64>();
    return kLoops;
}
ZOR_TARGET_END
#endif
