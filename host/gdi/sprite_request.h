// An AlphaBlend or TransparentBlt resolved to device coordinates: what the reference and the
// fast path of both take.
#pragma once

#include <cstdint>

#include "host/gdi/blit_request.h"

namespace host::gdi {

enum class SpriteKind { constant_alpha, source_alpha, colour_key };

struct SpriteRequest {
    Surface dst;
    Box dst_clip;
    StretchAxis x;  // extents positive: neither call mirrors
    StretchAxis y;
    Surface src;
    SpriteKind kind = SpriteKind::constant_alpha;
    uint32_t constant = 255;  // SourceConstantAlpha
    uint32_t key = 0;         // 0x00RRGGBB
    bool smooth = false;      // HALFTONE on the destination, AlphaBlend only
};

void reference_sprite_blt(const SpriteRequest& request);
void fast_sprite_blt(const SpriteRequest& request);

}  // namespace host::gdi
