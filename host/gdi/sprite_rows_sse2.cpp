// The sprite rows on SSE2 vectors, which every x86-64 processor has.
#include "host/gdi/sprite_rows.h"

#ifdef ZOR_SPRITE_ROWS_X86
#include "host/gdi/sprite_rows_vector.h"

const host::gdi::SpriteRows& host::gdi::sse2_sprite_rows() {
    static constexpr SpriteRows kRows = vector_sprite_rows<16>();
    return kRows;
}
#endif
