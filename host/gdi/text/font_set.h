// A LOGFONTW made concrete: its primary face at the size asked for, the line metrics, and the
// faces found for characters the primary face lacks.
#pragma once

#include <cstdint>
#include <unordered_map>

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

  private:
    std::unordered_map<char32_t, SizedFace*> fallbacks_;
};

// The cell height when lfHeight is 0, and the largest height in pixels drawn.
inline constexpr int kDefaultCellHeight = 16;
inline constexpr int kLargestHeight = 1024;

// Null when no font can be opened. The result lives until the next trim. Text lock held.
ResolvedFont* resolve_font(const LOGFONTW& description);
// Drops the faces, fonts and glyphs past their bounds; called on entry to each text operation.
void trim_text_caches();

}  // namespace host::gdi::text
