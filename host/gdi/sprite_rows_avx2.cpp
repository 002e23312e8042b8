// The sprite rows on AVX2 vectors. The whole file is compiled for AVX2, so it is only ever called
// on a processor that has it (see sprite_row_variants).
#include "host/gdi/sprite_rows.h"

#ifdef ZOR_X86
ZOR_TARGET_BEGIN("avx2")
#include "host/gdi/sprite_rows_vector.h"

const host::gdi::SpriteRows& host::gdi::avx2_sprite_rows() {
    static constexpr SpriteRows kRows = vector_sprite_rows<32>();
    return kRows;
}
ZOR_TARGET_END
#endif
