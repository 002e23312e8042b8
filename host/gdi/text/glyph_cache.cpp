// The glyph cache: FreeType renders each glyph once per face, with synthetic bold applied to
// the outline; the masks are dropped all together when the next one would pass a memory bound,
// so one line of many large glyphs holds no more than a line of a few.
#include "host/gdi/text/glyph_cache.h"

#include "host/gdi/text/text_counters.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace host::gdi::text {
namespace {

constexpr size_t kMostGlyphs = 16384;

struct Cache {
    std::unordered_map<uint64_t, GlyphImage> glyphs;
    size_t bytes = 0;
};

Cache& cache() {
    static auto* glyphs = new Cache();
    return *glyphs;
}

bool render(SizedFace& face, uint32_t glyph, GlyphImage* image) {
    // Outlines only: embedded bitmaps would ignore the synthetic styles and the size rule.
    if (FT_Load_Glyph(face.face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
        return false;
    }
    FT_GlyphSlot slot = face.face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && face.embolden != 0) {
        FT_Outline_EmboldenXY(&slot->outline, static_cast<FT_Pos>(face.embolden), 0);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
    image->left = slot->bitmap_left;
    image->top = slot->bitmap_top;
    image->width = static_cast<int>(bitmap.width);
    image->rows = static_cast<int>(bitmap.rows);
    image->coverage.resize(static_cast<size_t>(image->width) * image->rows);
    for (int y = 0; y < image->rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        std::memcpy(image->coverage.data() + static_cast<size_t>(y) * image->width, row,
                    static_cast<size_t>(image->width));
    }
    return true;
}

}  // namespace

const GlyphImage* glyph_image(SizedFace& face, uint32_t glyph) {
    Cache& c = cache();
    const uint64_t key = (uint64_t{face.serial} << 32) | glyph;
    if (auto found = c.glyphs.find(key); found != c.glyphs.end()) return &found->second;
    GlyphImage image;
    if (!render(face, glyph, &image)) return nullptr;
    TextCounters& counters = text_counters();
    ++counters.glyphs_rendered;
    const size_t cost = image.coverage.size() + sizeof(GlyphImage);
    // The caller has finished with every earlier glyph, so making room never takes this one.
    if (c.bytes + cost > kGlyphCacheBytes || c.glyphs.size() >= kMostGlyphs) clear_glyphs();
    c.bytes += cost;
    counters.glyph_bytes_peak = std::max(counters.glyph_bytes_peak, c.bytes);
    return &c.glyphs.emplace(key, std::move(image)).first->second;
}

void clear_glyphs() {
    Cache& c = cache();
    c.glyphs.clear();
    c.bytes = 0;
}

}  // namespace host::gdi::text
