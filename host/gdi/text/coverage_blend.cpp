// The plain per-byte coverage blend and the list of every variant.
#include "host/gdi/text/coverage_blend.h"

namespace host::gdi::text {
namespace {

// The +127 rounds the true division to the nearest. For example, a = 128, c = 255, d = 0 gives
// (32640 + 127) / 255 = 128.
void blend_coverage_portable(uint32_t* pixels, const uint8_t* coverage, int count,
                             uint32_t colour) {
    for (int i = 0; i < count; ++i) {
        const uint32_t a = coverage[i];
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t c = (colour >> shift) & 0xFFu;
            const uint32_t d = (pixels[i] >> shift) & 0xFFu;
            out |= ((c * a + d * (255 - a) + 127) / 255) << shift;
        }
        pixels[i] = out;
    }
}

}  // namespace

// Built once, on the first call. The portable entry comes first, and x86 builds add SSE2.
const pixels::Variants<CoverageBlend>& coverage_blend_variants() {
    using pixels::InstructionSet;
    static const pixels::Variants<CoverageBlend> variants{
        {InstructionSet::portable, blend_coverage_portable},
#ifdef ZOR_X86
        {InstructionSet::sse2, blend_coverage_sse2},
#endif
    };
    return variants;
}

// Which entry is returned is left to the variant list's chosen().
CoverageBlend coverage_blend() {
    return coverage_blend_variants().chosen();
}

}  // namespace host::gdi::text
