// The sprite rows on AVX2 vectors. The whole file is compiled for AVX2, so it is only ever called
// on a processor that has it (see sprite_rows).
#include "host/gdi/sprite_rows.h"

#ifdef ZOR_SPRITE_ROWS_X86
// clang applies the target to every function that follows; GCC takes it for the file.
#ifdef __clang__
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC target("avx2")
#endif
#include "host/gdi/sprite_rows_vector.h"

const host::gdi::SpriteRows& host::gdi::avx2_sprite_rows() {
    static constexpr SpriteRows kRows = vector_sprite_rows<32>();
    return kRows;
}
#ifdef __clang__
#pragma clang attribute pop
#endif
#endif
