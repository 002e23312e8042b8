// Line shaping with one HarfBuzz buffer reused under the text lock.
#include "host/gdi/text/shaping.h"

namespace host::gdi::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

char32_t character_of(wchar_t w) {
    const auto c = static_cast<uint32_t>(w);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    return c;
}

hb_buffer_t* shared_buffer() {
    static hb_buffer_t* const buffer = hb_buffer_create();
    return buffer;
}

// Shapes characters [start, end) of text (the rest is context) with face onto line.
void shape_run(SizedFace& face, const std::vector<uint32_t>& text, size_t start, size_t end,
               ShapedLine* line) {
    hb_buffer_t* buffer = shared_buffer();
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_codepoints(buffer, text.data(), static_cast<int>(text.size()),
                             static_cast<unsigned>(start), static_cast<int>(end - start));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face.shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
        line->glyphs.push_back({&face, infos[i].codepoint, line->advance + positions[i].x_offset,
                                -int64_t{positions[i].y_offset}});
        line->advance += positions[i].x_advance + (positions[i].x_advance != 0 ? face.embolden : 0);
    }
}

}  // namespace

void shape_line(ResolvedFont& font, const wchar_t* text, size_t count, ShapedLine* line) {
    line->glyphs.clear();
    line->advance = 0;
    std::vector<uint32_t> characters(count);
    std::vector<SizedFace*> faces(count);
    for (size_t i = 0; i < count; ++i) {
        characters[i] = character_of(text[i]);
        faces[i] = font.face_for(characters[i]);
    }
    size_t start = 0;
    for (size_t i = 1; i <= count; ++i) {
        if (i == count || faces[i] != faces[start]) {
            shape_run(*faces[start], characters, start, i, line);
            start = i;
        }
    }
}

}  // namespace host::gdi::text
