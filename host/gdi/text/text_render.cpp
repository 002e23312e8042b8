// Line drawing: every glyph mask is met with the clip box row by row and blended in place.
#include "host/gdi/text/text_render.h"

#include <algorithm>
#include <cmath>

#include "host/gdi/text/coverage_blend.h"
#include "host/gdi/text/glyph_cache.h"

namespace host::gdi::text {
namespace {

void fill_box(const Surface& surface, const Box& box, uint32_t word) {
    if (box.empty()) return;
    for (int64_t y = box.top; y < box.bottom; ++y) {
        std::fill(surface.row(y) + box.left, surface.row(y) + box.right, word);
    }
}

void draw_glyph(const Surface& surface, const Box& clip, const GlyphImage& glyph, int64_t x,
                int64_t y, uint32_t colour, CoverageBlend blend) {
    const Box placed = {x, y, x + glyph.width, y + glyph.rows};
    const Box visible = intersect(placed, clip);
    if (visible.empty()) return;
    const int count = static_cast<int>(visible.width());
    for (int64_t row = visible.top; row < visible.bottom; ++row) {
        const uint8_t* mask = glyph.coverage.data() + (row - y) * glyph.width + (visible.left - x);
        blend(surface.row(row) + visible.left, mask, count, colour);
    }
}

// Whether a glyph of face with its pen at pen_x can put ink inside clip.
bool may_reach(const Box& clip, const SizedFace& face, int64_t pen_x) {
    return pen_x + (face.reach_right >> 6) + 1 > clip.left &&
           pen_x + (face.reach_left >> 6) < clip.right;
}

// The line's glyphs that can reach clip, rendered only then.
void draw_glyphs(const Surface& surface, const Box& clip, const ShapedLine& line, int64_t left,
                 int64_t baseline, uint32_t colour) {
    const CoverageBlend blend = coverage_blend();
    for (const PlacedGlyph& placed : line.glyphs) {
        const int64_t pen_x = left + ((placed.x + 32) >> 6);
        if (!may_reach(clip, *placed.face, pen_x)) continue;
        const GlyphImage* glyph = glyph_image(*placed.face, placed.glyph);
        if (glyph == nullptr || glyph->coverage.empty()) continue;
        const int64_t pen_y = baseline + ((placed.y + 32) >> 6);
        draw_glyph(surface, clip, *glyph, pen_x + glyph->left, pen_y - glyph->top, colour, blend);
    }
}

// A horizontal stroke position_px above the baseline (negative: below), as thick as the face's
// underline, kept within the cell.
Box stroke(const ResolvedFont& font, int64_t left, int64_t width, int64_t baseline,
           int64_t position_px) {
    const FT_Face face = font.primary->face;
    const int64_t thickness = std::max<int64_t>(
        1, (FT_MulFix(face->underline_thickness, face->size->metrics.y_scale) + 32) >> 6);
    int64_t top = baseline - position_px - thickness / 2;
    top = std::min(top, baseline + font.descent - thickness);
    return {left, top, left + width, top + thickness};
}

}  // namespace

void draw_line(const Surface& surface, const Box& clip, const ResolvedFont& font,
               const ShapedLine& line, int64_t left, int64_t baseline, const TextPaint& paint) {
    const Box bounded = intersect(clip, surface.bounds());
    const int64_t width = line.width();
    if (paint.opaque) {
        const Box cell = {left, baseline - font.ascent, left + width, baseline + font.descent};
        fill_box(surface, intersect(cell, bounded), paint.background);
    }
    // As on the platform, ink above the ascent or below the descent is cut off: hinting and
    // anti-aliasing can reach a fraction of a row past them, and the cell is what was measured.
    const Box rows = {bounded.left, baseline - font.ascent, bounded.right, baseline + font.descent};
    const Box glyph_clip = intersect(bounded, rows);
    if (!glyph_clip.empty()) draw_glyphs(surface, glyph_clip, line, left, baseline, paint.text);
    const FT_Face face = font.primary->face;
    if (font.underline) {
        const int64_t position =
            (FT_MulFix(face->underline_position, face->size->metrics.y_scale) + 32) >> 6;
        fill_box(surface, intersect(stroke(font, left, width, baseline, position), bounded),
                 paint.text);
    }
    if (font.strikeout) {
        fill_box(surface, intersect(stroke(font, left, width, baseline, font.ascent / 3), bounded),
                 paint.text);
    }
}

}  // namespace host::gdi::text
