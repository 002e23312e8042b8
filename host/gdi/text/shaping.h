// Shaping a line: split into runs by the face that has each character, each run shaped by
// HarfBuzz (kerning, ligatures, complex scripts), positions in 26.6 pixels from the start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/gdi/text/font_set.h"

namespace host::gdi::text {

struct PlacedGlyph {
    SizedFace* face;
    uint32_t glyph;
    int64_t x;  // right of the line's start, 26.6
    int64_t y;  // below the baseline, 26.6
};

struct ShapedLine {
    std::vector<PlacedGlyph> glyphs;
    int64_t advance = 0;  // 26.6
    // The advance in whole pixels: the width of the line's extent.
    int width() const { return static_cast<int>((advance + 32) >> 6); }
};

// How much of a line a caller needs: shaping may stop once the advance has passed reach (26.6),
// and a caller that only measures keeps no glyphs.
struct ShapeNeeds {
    int64_t reach = INT64_MAX;
    bool glyphs = true;
};

// Code points that are not characters (surrogates, past U+10FFFF) shape as U+FFFD. A long run is
// shaped a piece at a time, cut where HarfBuzz marks a break safe, so the work held at once stays
// small. Text lock held.
void shape_line(ResolvedFont& font, const wchar_t* text, size_t count, ShapedLine* line,
                const ShapeNeeds& needs = {});

}  // namespace host::gdi::text
