// Rows of AlphaBlend and TransparentBlt, bit-identical to the formulas of sprite_pixels.h: the
// portable rows, and vector ones for the x86 instruction sets.
#pragma once

#include <cstdint>

#include "host/gdi/sprite_request.h"
#include "host/pixels/variants.h"

namespace host::gdi {

struct SpriteRows {
    // d[i] = compose(s[i], d[i]) for i in [0, n); s and d do not overlap.
    void (*constant_alpha)(uint32_t* d, const uint32_t* s, int n, uint32_t k);
    void (*source_alpha)(uint32_t* d, const uint32_t* s, int n, uint32_t k);
    void (*colour_key)(uint32_t* d, const uint32_t* s, int n, uint32_t key);
};

// Every variant this processor runs, the portable rows first.
const pixels::Variants<SpriteRows>& sprite_row_variants();

#ifdef ZOR_X86
const SpriteRows& sse2_sprite_rows();
const SpriteRows& avx2_sprite_rows();
#endif

}  // namespace host::gdi
