// The choice of sprite rows for the running processor, and the scalar rows elsewhere.
#include "host/gdi/sprite_rows.h"

#include "host/gdi/sprite_pixels.h"

namespace host::gdi {
namespace {

template <uint32_t (*Compose)(uint32_t, uint32_t, uint32_t)>
void scalar_row(uint32_t* d, const uint32_t* s, int n, uint32_t value) {
    for (int i = 0; i < n; ++i) d[i] = Compose(s[i], d[i], value);
}

const SpriteRows* pick() {
#ifdef ZOR_SPRITE_ROWS_X86
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? &avx2_sprite_rows() : &sse2_sprite_rows();
#else
    static constexpr SpriteRows kScalar = {scalar_row<blend_constant>,
                                           scalar_row<blend_source_alpha>, scalar_row<keyed_copy>};
    return &kScalar;
#endif
}

}  // namespace

const SpriteRows& sprite_rows() {
    static const SpriteRows* const rows = pick();
    return *rows;
}

}  // namespace host::gdi
