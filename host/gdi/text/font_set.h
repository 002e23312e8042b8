// A LOGFONTW made concrete: its primary face at the size asked for, the line metrics, and the
// faces found for characters the primary face lacks.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/gdi/text/sized_face.h"
#include "host/win32_types.h"

namespace host::gdi::text {

struct ResolvedFont {
    SizedFace* primary = nullptr;
    int64_t ppem = 0;  // 26.6
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    // Whole pixels above and below the baseline; their sum is the cell height.
    int ascent = 0;
    int descent = 0;
    int height() const { return ascent + descent; }
    // The face that draws c: the primary one unless it lacks c and an installed font has it.
    SizedFace* face_for(char32_t c);
    // Finds the faces for all the characters the primary face lacks among characters together,
    // with one font search for as many of them as one installed font has, so that face_for
    // answers them from what is kept.
    void find_fallbacks(const std::vector<char32_t>& characters);

  private:
    bool in_primary(char32_t c) const;
    std::unordered_map<char32_t, SizedFace*> fallbacks_;
};

// The cell height when lfHeight is 0, and the largest height in pixels drawn.
inline constexpr int kDefaultCellHeight = 16;
inline constexpr int kLargestHeight = 1024;

// Null when no font can be opened. The result lives until the next trim. Text lock held.
ResolvedFont* resolve_font(const LOGFONTW& description);
// Drops the faces and fonts past their bounds, and the lines and glyphs made with them; called
// on entry to each text operation.
void trim_text_caches();

}  // namespace host::gdi::text
