// Laying a colour over pixels through an anti-aliasing coverage mask. Each byte of a pixel,
// the alpha byte too, becomes round((colour * a + pixel * (255 - a)) / 255) for coverage a, so
// full coverage writes the colour word exactly and none leaves the pixel alone.
#pragma once

#include <cstdint>

namespace host::gdi::text {

void blend_coverage_reference(uint32_t* pixels, const uint8_t* coverage, int count,
                              uint32_t colour);
// The same result, four pixels at a time with whole-mask shortcuts.
void blend_coverage_fast(uint32_t* pixels, const uint8_t* coverage, int count, uint32_t colour);
using CoverageBlend = void (*)(uint32_t* pixels, const uint8_t* coverage, int count,
                               uint32_t colour);
// The fast form unless the fast paths are switched off; chosen once per line drawn.
CoverageBlend coverage_blend();

}  // namespace host::gdi::text
