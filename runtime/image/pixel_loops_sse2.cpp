// The pixel loops on SSE2 vectors. The whole file is compiled for SSE2, so it is only ever
// called on a processor that has it (see pixelloopvariants).
#include "runtime/image/pixel_loops_isa.h"

#ifdef ZOR_X86
ZOR_TARGET_BEGIN("sse2")
#include "runtime/image/pixel_loops_vector.h"

const PixelLoops& sse2pixelloops() {
    static constexpr PixelLoops kLoops = vectorpixelloops<16>();
    return kLoops;
}
ZOR_TARGET_END
#endif
