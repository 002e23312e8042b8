// The portable sprite rows, one word at a time, and the list of every variant.
#include "host/gdi/sprite_rows.h"

#include "host/gdi/sprite_pixels.h"

namespace host::gdi {
namespace {

template <uint32_t (*Compose)(uint32_t, uint32_t, uint32_t)>
void portable_row(uint32_t* d, const uint32_t* s, int n, uint32_t value) {
    for (int i = 0; i < n; ++i) d[i] = Compose(s[i], d[i], value);
}

constexpr SpriteRows kPortable = {portable_row<blend_constant>, portable_row<blend_source_alpha>,
                                  portable_row<keyed_copy>};

}  // namespace

const pixels::Variants<SpriteRows>& sprite_row_variants() {
    using pixels::InstructionSet;
    static const pixels::Variants<SpriteRows> variants{
        {InstructionSet::portable, kPortable},
#ifdef ZOR_X86
        {InstructionSet::sse2, sse2_sprite_rows()},
        {InstructionSet::avx2, avx2_sprite_rows()},
#endif
    };
    return variants;
}

}  // namespace host::gdi
