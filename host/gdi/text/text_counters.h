// What the text calls have cost, as amounts of work rather than time, so that tests can hold
// the caches and look-ups to their bounds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::gdi::text {

struct TextCounters {
    size_t glyph_bytes_peak = 0;    // the most the glyph cache has held at once
    uint64_t glyphs_shaped = 0;     // glyphs placed on lines
    uint64_t glyphs_rendered = 0;   // masks made by FreeType
    uint64_t fallback_matches = 0;  // fontconfig searches for characters a font lacks
};

// The counts since the process started or the last reset. Text lock held.
TextCounters& text_counters();

}  // namespace host::gdi::text
