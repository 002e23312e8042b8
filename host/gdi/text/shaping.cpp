// Line shaping with one HarfBuzz buffer reused under the text lock.
#include "host/gdi/text/shaping.h"

#include <algorithm>

#include "host/gdi/text/text_counters.h"
#include "host/unicode/utf.h"

namespace host::gdi::text {
namespace {

// Characters shaped at once, and how many either side of them go along as context.
constexpr size_t kPiece = 2048;
constexpr size_t kContext = 8;

char32_t character_of(wchar_t w) {
    return unicode::scalar_or_replacement(static_cast<char32_t>(w));
}

hb_buffer_t* shared_buffer() {
    static hb_buffer_t* const buffer = hb_buffer_create();
    return buffer;
}

class LineShaper {
  public:
    LineShaper(ResolvedFont& font, const wchar_t* text, size_t count, const ShapeNeeds& needs,
               ShapedLine* line)
        : font_(font), text_(text), count_(count), needs_(needs), line_(line) {}

    void shape() {
        size_t start = 0;
        SizedFace* face = nullptr;
        for (size_t i = 0; i < count_ && !done(); ++i) {
            if (i % kPiece == 0) find_fallbacks(i);
            SizedFace* here = font_.face_for(character_of(text_[i]));
            if (here != face && face != nullptr) {
                shape_run(*face, start, i);
                start = i;
            }
            face = here;
        }
        if (face != nullptr && !done()) shape_run(*face, start, count_);
    }

  private:
    // The fonts for the characters of the piece starting at from, found together.
    void find_fallbacks(size_t from) {
        const size_t to = std::min(count_, from + kPiece);
        std::vector<char32_t> characters(to - from);
        for (size_t i = from; i < to; ++i) characters[i - from] = character_of(text_[i]);
        font_.find_fallbacks(characters);
    }

    bool done() const { return line_->advance > needs_.reach; }

    // Characters [start, end) with face, a piece at a time while each piece can be cut safely.
    void shape_run(SizedFace& face, size_t start, size_t end) {
        while (start < end && !done()) {
            const size_t stop = end - start > 2 * kPiece ? start + kPiece : end;
            start = shape_piece(face, start, stop, end);
        }
    }

    // Shapes [start, stop) of the run that ends at end and keeps its glyphs up to the last safe
    // break, or all of them for the run's last piece; a right-to-left run is shaped whole, as its
    // pieces would start at the wrong end. Returns where the next piece begins.
    size_t shape_piece(SizedFace& face, size_t start, size_t stop, size_t end) {
        const bool last = stop == end;
        const size_t from = start - std::min(start, kContext);
        const size_t to = std::min(count_, stop + kContext);
        codepoints_.resize(to - from);
        for (size_t i = from; i < to; ++i) codepoints_[i - from] = character_of(text_[i]);
        hb_buffer_t* buffer = shared_buffer();
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_codepoints(buffer, codepoints_.data(), static_cast<int>(codepoints_.size()),
                                 static_cast<unsigned>(start - from),
                                 static_cast<int>(stop - start));
        hb_buffer_guess_segment_properties(buffer);
        if (!last && hb_buffer_get_direction(buffer) != HB_DIRECTION_LTR) {
            return shape_piece(face, start, end, end);
        }
        hb_shape(face.shaper, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        const unsigned kept = last ? count : safe_break(infos, count, stop - start);
        for (unsigned i = 0; i < kept; ++i) place(face, infos[i].codepoint, positions[i]);
        if (kept == count) return stop;
        return from + infos[kept].cluster;
    }

    // The first glyph of the last cluster in the piece's second half that starts a safe break,
    // or the glyph count when there is none.
    static unsigned safe_break(const hb_glyph_info_t* infos, unsigned count, size_t length) {
        for (unsigned i = count; i-- > 1;) {
            if (infos[i].cluster == infos[i - 1].cluster) continue;
            if ((hb_glyph_info_get_glyph_flags(&infos[i]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) != 0) {
                continue;
            }
            if (infos[i].cluster - infos[0].cluster < length / 2) break;
            return i;
        }
        return count;
    }

    void place(SizedFace& face, uint32_t glyph, const hb_glyph_position_t& position) {
        ++text_counters().glyphs_shaped;
        if (needs_.glyphs) {
            line_->glyphs.push_back(
                {&face, glyph, line_->advance + position.x_offset, -int64_t{position.y_offset}});
        }
        line_->advance += position.x_advance + (position.x_advance != 0 ? face.embolden : 0);
    }

    ResolvedFont& font_;
    const wchar_t* text_;
    size_t count_;
    ShapeNeeds needs_;
    ShapedLine* line_;
    std::vector<uint32_t> codepoints_;
};

}  // namespace

void shape_line(ResolvedFont& font, const wchar_t* text, size_t count, ShapedLine* line,
                const ShapeNeeds& needs) {
    line->glyphs.clear();
    line->advance = 0;
    LineShaper(font, text, count, needs, line).shape();
}

}  // namespace host::gdi::text
