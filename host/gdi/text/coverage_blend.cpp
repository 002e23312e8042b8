// The plain per-byte coverage blend and the switch between it and the fast one.
#include "host/gdi/text/coverage_blend.h"

#include "host/gdi/fast_paths.h"

namespace host::gdi::text {

void blend_coverage_reference(uint32_t* pixels, const uint8_t* coverage, int count,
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

CoverageBlend coverage_blend() {
    return fast_paths_enabled() ? blend_coverage_fast : blend_coverage_reference;
}

}  // namespace host::gdi::text
