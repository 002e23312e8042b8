// Shaped lines kept by font and text: labels and scores are drawn again every frame, and
// shaping costs more than drawing the cached glyphs.
#pragma once

#include "host/gdi/text/shaping.h"

namespace host::gdi::text {

// text shaped with font, from the cache when it was shaped before; valid until the next call.
// A short line is shaped whole whatever the needs; a long one, never cached, only as far as they
// ask. Text lock held.
const ShapedLine& shaped_line(ResolvedFont& font, const wchar_t* text, size_t count,
                              const ShapeNeeds& needs = {});
// Forgets every line; they point at faces and fonts, so they go whenever those do.
void clear_lines();

}  // namespace host::gdi::text
