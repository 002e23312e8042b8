// Putting a shaped line onto a surface: the opaque background, the glyphs and the lines of an
// underlined or struck-out font, all inside a clip box.
#pragma once

#include <cstdint>

#include "host/gdi/box.h"
#include "host/gdi/surface.h"
#include "host/gdi/text/shaping.h"

namespace host::gdi::text {

struct TextPaint {
    uint32_t text;        // pixel words
    uint32_t background;  // written over the line's cell when opaque
    bool opaque;
};

// The line's cell has its top-left corner at (left, baseline - ascent), device coordinates.
void draw_line(const Surface& surface, const Box& clip, const ResolvedFont& font,
               const ShapedLine& line, int64_t left, int64_t baseline, const TextPaint& paint);

}  // namespace host::gdi::text
