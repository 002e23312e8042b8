// The work one text call does: glyph memory stays within its bound however many large glyphs a
// line has, glyphs off the surface are neither rendered nor, past its right edge, shaped, and the
// fonts for characters the chosen font lacks are searched for per run rather than per character.
#include <string>
#include <vector>

#include "host/gdi/text/glyph_cache.h"
#include "host/gdi/text/line_cache.h"
#include "host/gdi/text/text_counters.h"
#include "tests/host/gdi/text/text_test_support.h"

namespace texttest {
namespace {

using gditest::Canvas;
using host::gdi::text::text_counters;
using host::gdi::text::TextCounters;

// count distinct ideographs from the start of the unified block.
std::wstring ideographs(int count, wchar_t first = 0x4E00) {
    // Code units run from first to first + count - 1, so with the default start and count 300 the
    // last is 0x4E00 + 299 and no two are the same.
    std::wstring text;
    for (int i = 0; i < count; ++i) text += static_cast<wchar_t>(first + i);
    return text;
}

// The counters are copied while text_mutex is held, so the read is serialised with any other
// holder of that lock.
TextCounters counters() {
    std::lock_guard lock(host::gdi::text::text_mutex());
    return text_counters();
}

// Tests call this just before the call they measure, so work done earlier in the same test is not
// counted.
void reset_counters() {
    std::lock_guard lock(host::gdi::text::text_mutex());
    text_counters() = {};
}

TEST(TextWork, ManyLargeDistinctGlyphsInOneLineKeepTheCacheWithinItsBound) {
    // The lock is held for the whole test because it calls resolve_font and glyph_image directly
    // and reads text_counters() without the helpers, which would lock again.
    std::lock_guard lock(host::gdi::text::text_mutex());
    const LOGFONTW description = describe_font(1024, L"WenQuanYi Micro Hei");
    host::gdi::text::ResolvedFont* font = host::gdi::text::resolve_font(description);
    ASSERT_NE(font, nullptr);
    // The counters are cleared after resolve_font, so only the glyph work in the loop is counted.
    text_counters() = {};
    size_t total = 0;
    for (wchar_t c : ideographs(300)) {
        const uint32_t id = FT_Get_Char_Index(font->primary->face, c);
        // FreeType gives index 0 for a character the face lacks, so each of the 300 glyphs is
        // really rendered from this face.
        ASSERT_NE(id, 0u);
        const host::gdi::text::GlyphImage* glyph = host::gdi::text::glyph_image(*font->primary, id);
        ASSERT_NE(glyph, nullptr);
        ASSERT_GT(glyph->rows, 0);
        ASSERT_EQ(glyph->coverage.size(), static_cast<size_t>(glyph->rows) * glyph->width);
        total += glyph->coverage.size();
    }
    // The sum of the 300 coverages is over four cache bounds, yet the peak stays within one, so
    // earlier glyphs must have been let go while later ones were rendered.
    EXPECT_GT(total, 4 * host::gdi::text::kGlyphCacheBytes) << "kept together, they would not fit";
    EXPECT_EQ(text_counters().glyphs_rendered, 300u);
    EXPECT_LE(text_counters().glyph_bytes_peak, host::gdi::text::kGlyphCacheBytes);
    // A peak above half the bound shows the cache was filled close to its limit.
    EXPECT_GT(text_counters().glyph_bytes_peak, host::gdi::text::kGlyphCacheBytes / 2);
}

TEST(TextWork, OnlyGlyphsThatCanReachTheSurfaceAreRendered) {
    // 400 distinct ideographs a thousand pixels each, on a surface that shows two of them.
    Canvas canvas(1600, 1100);
    reset_counters();
    for (UINT align : {UINT{TA_LEFT}, UINT{TA_RIGHT}, UINT{TA_CENTER}}) {
        SetTextAlign(canvas.dc(), align);
        // Each alignment anchors the 400-glyph line at the left edge, right edge or centre of the
        // 1600-pixel surface, so the line runs off one or both sides.
        const int x = align == TA_LEFT ? 0 : align == TA_RIGHT ? 1600 : 800;
        draw_plain(canvas, describe_font(1024, L"WenQuanYi Micro Hei"), ideographs(400), x, 0);
        // Ink on every pass rules out a low count that comes from drawing nothing at all.
        EXPECT_FALSE(ink_of(canvas, 0).empty());
    }
    const TextCounters used = counters();
    // Counters are reset once before the loop, so this bound of 12 covers all three draws
    // together, against 1200 glyphs if every one were rendered.
    EXPECT_LE(used.glyphs_rendered, 3u * 4u);
    EXPECT_LE(used.glyph_bytes_peak, host::gdi::text::kGlyphCacheBytes);
}

TEST(TextWork, ALineFarWiderThanTheSurfaceIsShapedOnlyAsFarAsItShows) {
    std::wstring text;
    for (int i = 0; i < 1'000'000; ++i) text += static_cast<wchar_t>(L'a' + i % 26);
    Canvas canvas(300, 40);
    const LOGFONTW font = describe_font(16, L"DejaVu Sans");
    // The reference draws only 60 characters; identical pixels from the million-character line
    // show that what lies past the right edge changes nothing.
    draw_plain(canvas, font, text.substr(0, 60), 5, 5);
    const std::vector<uint32_t> expected = canvas.snapshot();
    reset_counters();
    draw_plain(canvas, font, text, 5, 5);
    EXPECT_EQ(canvas.snapshot(), expected);
    // At most 10,000 glyphs are shaped out of 1,000,000 characters.
    EXPECT_LE(counters().glyphs_shaped, 10'000u);
    // Measuring still takes the whole line.
    FontScope scope(canvas.dc(), font);
    const SIZE whole = extent_of(canvas.dc(), text);
    // More than 5 pixels per character shows the extent sums every character, not just the visible
    // ones.
    EXPECT_GT(whole.cx, 1'000'000 * 5);
}

TEST(TextWork, ALongLineShapedInPiecesAdvancesAsFarAsOneShapedWhole) {
    // Kerning pairs, ligatures and a right-to-left run, each across many piece boundaries.
    struct Case {
        const wchar_t* unit;
        const wchar_t* face;
    };
    const Case cases[] = {{L"AVAWAT To. ", L"DejaVu Sans"},
                          {L"office affine ", L"DejaVu Serif"},
                          {L"\u0633\u0644\u0627\u0645 ", L"DejaVu Sans"}};
    std::lock_guard lock(host::gdi::text::text_mutex());
    for (const Case& c : cases) {
        std::wstring text;
        while (text.size() < 20'000) text += c.unit;
        host::gdi::text::ResolvedFont* font =
            host::gdi::text::resolve_font(describe_font(20, c.face));
        ASSERT_NE(font, nullptr);
        host::gdi::text::ShapedLine pieces;
        host::gdi::text::shape_line(*font, text.c_str(), text.size(), &pieces);
        hb_buffer_t* whole = hb_buffer_create();
        std::vector<uint32_t> codepoints(text.begin(), text.end());
        hb_buffer_add_codepoints(whole, codepoints.data(), static_cast<int>(codepoints.size()), 0,
                                 static_cast<int>(codepoints.size()));
        // HarfBuzz picks script and direction from the text, so the Arabic unit is shaped right to
        // left as one run.
        hb_buffer_guess_segment_properties(whole);
        hb_shape(font->primary->shaper, whole, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(whole, &count);
        int64_t advance = 0;
        for (unsigned i = 0; i < count; ++i) advance += positions[i].x_advance;
        hb_buffer_destroy(whole);
        SCOPED_TRACE(testing::Message() << "unit " << static_cast<int>(c.unit[0]));
        // Equal glyph counts and total advance show that no piece boundary split a ligature,
        // dropped a kerning pair or changed the direction.
        EXPECT_EQ(pieces.glyphs.size(), count);
        EXPECT_EQ(pieces.advance, advance);
    }
}

TEST(TextWork, FallbackFontsAreSearchedForPerRunNotPerCharacter) {
    // The 2000 ideographs and the 10 syllables from 0xAC00 need fallback fonts, separated by one
    // Latin run.
    const std::wstring text = ideographs(2000) + L" and " + ideographs(10, 0xAC00);
    Canvas canvas(200, 50);
    FontScope scope(canvas.dc(), describe_font(20, L"DejaVu Sans"));
    reset_counters();
    const SIZE extent = extent_of(canvas.dc(), text);
    EXPECT_GT(extent.cx, 2000 * 10);
    // At most four searches for 2010 characters that need a fallback.
    EXPECT_LE(counters().fallback_matches, 4u);
    extent_of(canvas.dc(), text);
    // Without a reset the counter still includes the first call, so the same bound proves the
    // second call searched nothing new.
    EXPECT_LE(counters().fallback_matches, 4u) << "found once, kept after";
}

TEST(TextWork, CharactersFoundTogetherDrawAsWhenFoundOneByOne) {
    // Two names for the same font keep their fallbacks apart: one finds each character alone,
    // the other all of them in one line first.
    const std::wstring text = ideographs(40, 0x6C00) + L"\uAC00\uAC01\u3042\u30A2\u00E9";
    const LOGFONTW alone = describe_font(24, L"DejaVu Sans");
    const LOGFONTW together = describe_font(24, L"No Such Face Anywhere");
    Canvas canvas(64, 40);
    {
        FontScope scope(canvas.dc(), together);
        // Only the extent is taken, so this font name finds fallbacks for the whole text in one
        // line first.
        extent_of(canvas.dc(), text);
    }
    for (wchar_t c : text) {
        const std::wstring one(1, c);
        // The alone font draws first, so its fallbacks are found one character at a time;
        // draw_plain clears the canvas, so each snapshot holds only this character.
        draw_plain(canvas, alone, one, 2, 2);
        const std::vector<uint32_t> expected = canvas.snapshot();
        draw_plain(canvas, together, one, 2, 2);
        EXPECT_EQ(canvas.snapshot(), expected) << "character " << static_cast<int>(c);
        // Some font must draw every character, so the matching snapshots are not both blank.
        EXPECT_FALSE(ink_of(canvas, 0).empty());
    }
}

}  // namespace
}  // namespace texttest
