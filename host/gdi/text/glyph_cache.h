// Rendered glyphs: anti-aliased coverage masks kept by face and glyph id, within a bound.
#pragma once

#include <cstddef>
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

// The most bytes of masks kept at once, a single larger glyph aside.
inline constexpr size_t kGlyphCacheBytes = size_t{8} << 20;

// The glyph drawn by face, rendered on first use; null when FreeType cannot render it. Stays
// valid until the next call here or to clear_glyphs: the cache keeps within its bound by
// dropping older glyphs as new ones come. Text lock held.
const GlyphImage* glyph_image(SizedFace& face, uint32_t glyph);
// Forgets every glyph; they are keyed by face, so they go whenever the faces do.
void clear_glyphs();

}  // namespace host::gdi::text
