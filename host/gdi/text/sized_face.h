// A font file opened at one size with FreeType for glyph images and HarfBuzz for shaping, and
// the bounded set of them kept open.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdint>
#include <mutex>

#include "host/gdi/text/font_match.h"

namespace host::gdi::text {

// Guards everything in host/gdi/text: FreeType faces and the caches are not thread-safe, and
// text may be drawn by one thread while another draws controls. Taken after the GDI lock.
std::mutex& text_mutex();

struct SizedFace {
    SizedFace(const SizedFace&) = delete;
    SizedFace& operator=(const SizedFace&) = delete;
    ~SizedFace();

    uint32_t serial = 0;  // unique for the process: glyph cache keys stay valid across reopening
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    int64_t ppem = 0;  // pixels per em, 26.6
    // Emboldening strength in 26.6 pixels, 0 for a face drawn as it is; it widens each advance.
    int64_t embolden = 0;
    bool slanted = false;  // synthetic italic
    // How far left and right of the pen any glyph's ink can reach, 26.6, from the face's bounding
    // box with the synthetic styles and a margin for hinting: glyphs wholly outside a clip are
    // passed over without being rendered.
    int64_t reach_left = 0;
    int64_t reach_right = 0;

    // How far the face's own ascender and descender reach at this size, 26.6.
    int64_t ascender() const;
    int64_t descender() const;

  private:
    friend SizedFace* open_face(const FontFile&, int64_t, bool, bool);
    SizedFace() = default;
};

// The face of file at ppem (26.6) with bold and italic synthesised where the file lacks them;
// null when the file cannot be opened. Lives until trim_faces drops it. Text lock held.
SizedFace* open_face(const FontFile& file, int64_t ppem, bool bold, bool italic);
// Closes every face once more than a bounded number are open; returns whether it did, so that
// everything holding faces lets go too. Called only between operations, never within one.
bool trim_faces();

}  // namespace host::gdi::text
