// Rendered glyphs: anti-aliased coverage masks kept by face and glyph id, within a bound.
#pragma once

#include <cstdint>
#include <vector>

#include "host/gdi/text/sized_face.h"

namespace host::gdi::text {

struct GlyphImage {
    int left = 0;  // first column, right of the pen position
    int top = 0;   // first row, above the baseline
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;  // rows x width, 0 = none, 255 = full
};

// The glyph drawn by face, rendered on first use; null when FreeType cannot render it. Stays
// valid until the next trim_glyphs. Text lock held.
const GlyphImage* glyph_image(SizedFace& face, uint32_t glyph);
// Empties the cache when asked to or when it has grown past its bound.
void trim_glyphs(bool everything);

}  // namespace host::gdi::text
