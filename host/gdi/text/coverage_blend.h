// Laying a colour over pixels through an anti-aliasing coverage mask. Each byte of a pixel,
// the alpha byte too, becomes round((colour * a + pixel * (255 - a)) / 255) for coverage a, so
// full coverage writes the colour word exactly and none leaves the pixel alone.
#pragma once

#include <cstdint>

#include "host/pixels/variants.h"

namespace host::gdi::text {

using CoverageBlend = void (*)(uint32_t* pixels, const uint8_t* coverage, int count,
                               uint32_t colour);

// Every variant this processor runs, the plain per-byte blend first.
const pixels::Variants<CoverageBlend>& coverage_blend_variants();
// The widest unless the fast paths are switched off; chosen once per line drawn.
CoverageBlend coverage_blend();

#ifdef ZOR_X86
// Four pixels at a time with whole-mask shortcuts.
void blend_coverage_sse2(uint32_t* pixels, const uint8_t* coverage, int count, uint32_t colour);
#endif

}  // namespace host::gdi::text
