// The choice among the pixel loop variants: every variant the running processor has, and the
// one the runtime uses under the fast-path switch.
#include "runtime/image/fast_paths.h"
#include "runtime/image/pixel_loops_isa.h"

namespace {

std::vector<const PixelLoops*> detectpixelloops() {
    std::vector<const PixelLoops*> loops{&referencepixelloops()};
#ifdef ZOR_X86_PIXEL_LOOPS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("sse2")) loops.push_back(&sse2pixelloops());
    if (__builtin_cpu_supports("avx2")) loops.push_back(&avx2pixelloops());
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) {
        loops.push_back(&avx512pixelloops());
    }
#endif
    return loops;
}

}  // namespace

const std::vector<const PixelLoops*>& availablepixelloops() {
    static const std::vector<const PixelLoops*> loops = detectpixelloops();
    return loops;
}

const PixelLoops& pixelloops() {
    static const PixelLoops* const fastest = availablepixelloops().back();
    return fastpathsenabled() ? *fastest : referencepixelloops();
}
