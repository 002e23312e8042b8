// Fast rows of AlphaBlend and TransparentBlt, bit-identical to the formulas of sprite_pixels.h:
// SSE2, and AVX2 where the processor has it.
#pragma once

#include <cstdint>

#include "host/gdi/sprite_request.h"

namespace host::gdi {

struct SpriteRows {
    // d[i] = compose(s[i], d[i]) for i in [0, n); s and d do not overlap.
    void (*constant_alpha)(uint32_t* d, const uint32_t* s, int n, uint32_t k);
    void (*source_alpha)(uint32_t* d, const uint32_t* s, int n, uint32_t k);
    void (*colour_key)(uint32_t* d, const uint32_t* s, int n, uint32_t key);
};

// The widest variant this processor runs.
const SpriteRows& sprite_rows();

#if defined(__GNUC__) && defined(__x86_64__)
#define ZOR_SPRITE_ROWS_X86 1
const SpriteRows& sse2_sprite_rows();
const SpriteRows& avx2_sprite_rows();
#endif

}  // namespace host::gdi
