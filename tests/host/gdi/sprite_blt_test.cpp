// AlphaBlend and TransparentBlt: a table of cases against a model written here, clipped at every
// edge, with and without stretching; the platform's refusals; the fast path against the reference
// on random cases.
#include "tests/host/gdi/blit_scenario.h"

namespace {

using namespace gditest;

// The four operations every case runs: call() turns each into a TransparentBlt or an AlphaBlend
// with its own constant alpha and format, and model_pixel computes the same four by hand.
enum class Kind { source_alpha, source_alpha_faded, constant, colour_key };
const Kind kKinds[] = {Kind::source_alpha, Kind::source_alpha_faded, Kind::constant,
                       Kind::colour_key};
constexpr uint32_t kKey = 0x00FF00FF;  // magenta, as pixel words hold it

// Divides by 255 and rounds to nearest: 382 gives (764 + 255) / 510 = 1, since 382 / 255 is just
// under 1.5, while 383 gives 1021 / 510 = 2.
uint32_t rounded_255(uint32_t v) {
    return (2 * v + 255) / 510;
}

uint32_t byte_of(uint32_t word, int k) {
    return (word >> (8 * k)) & 0xFFu;
}

// The documented formulas, a byte at a time.
uint32_t model_pixel(Kind kind, uint32_t s, uint32_t d) {
    // A keyed source pixel leaves the destination as it was; any other is copied whole, alpha byte
    // included.
    if (kind == Kind::colour_key) return (s & 0x00FFFFFFu) == kKey ? d : s;
    uint32_t out = 0;
    // Constant alpha 77 without source alpha: each of the four bytes, alpha too, is s * 77 + d *
    // 178 over 255, rounded; a 255 source byte over a 0 destination byte gives 77.
    if (kind == Kind::constant) {
        for (int k = 0; k < 4; ++k)
            out |= rounded_255(byte_of(s, k) * 77 + byte_of(d, k) * (255 - 77)) << (8 * k);
        return out;
    }
    // Source bytes are taken as premultiplied, so each is scaled by the constant alpha alone, and
    // the destination keeps 255 minus the faded source alpha; 0x80400000 over 0x00FFFFFF at 255
    // has alpha 128, so blue and green are 0 + 127, red 64 + 127 = 0xBF and alpha 128 + 0, giving
    // 0x80BF7F7F.
    const uint32_t fade = kind == Kind::source_alpha ? 255 : 100;
    const uint32_t alpha = rounded_255(byte_of(s, 3) * fade);
    for (int k = 0; k < 4; ++k) {
        const uint32_t v =
            rounded_255(byte_of(s, k) * fade) + rounded_255(byte_of(d, k) * (255 - alpha));
        // A colour byte above its alpha can push the sum past 255, so it is held there: 0x10FFFFFF
        // over white gives 255 + 239 in each colour byte, clamped to 0xFF.
        out |= std::min<uint32_t>(v, 255) << (8 * k);
    }
    return out;
}

// Maps a Kind to the platform call with the constants model_pixel uses: the key 0x00FF00FF for
// TransparentBlt, otherwise AC_SRC_OVER, no flags, a constant alpha of 100, 77 or 255, and
// AC_SRC_ALPHA for every kind but constant.
BOOL call(Kind kind, HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh) {
    if (kind == Kind::colour_key)
        return TransparentBlt(dst, x, y, w, h, src, sx, sy, sw, sh, 0x00FF00FF);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0,
                                 static_cast<BYTE>(kind == Kind::source_alpha_faded ? 100
                                                   : kind == Kind::constant         ? 77
                                                                                    : 255),
                                 static_cast<BYTE>(kind == Kind::constant ? 0 : AC_SRC_ALPHA)};
    return AlphaBlend(dst, x, y, w, h, src, sx, sy, sw, sh, blend);
}

// Premultiplied sprite words: transparent, opaque, half and key pixels mixed.
std::vector<uint32_t> sprite_words(std::mt19937& random, size_t count) {
    std::vector<uint32_t> words(count);
    for (uint32_t& w : words) {
        // Pick 0 makes a transparent word, 1 an opaque one, 2 and 3 a random alpha, and 4 a key
        // word written over whatever the draws made.
        const uint32_t pick = random() % 5;
        const uint32_t a = pick == 0 ? 0 : pick == 1 ? 255 : random() % 256;
        w = a << 24;
        // Each colour byte is drawn no larger than the alpha, keeping the word premultiplied; a
        // zero alpha takes no draw and leaves the colours 0.
        for (int k = 0; k < 3; ++k) w |= (a == 0 ? 0 : random() % (a + 1)) << (8 * k);
        if (pick == 4) w = 0xFF000000u | kKey;
    }
    return words;
}

struct Block {
    const char* name;
    int x, y, w, h, sx, sy, sw, sh;
};

// Destination 20 x 16, source 12 x 10.
const Block kBlocks[] = {
    {"inside", 3, 2, 12, 10, 0, 0, 12, 10},
    {"part of the source", 5, 4, 6, 5, 3, 2, 6, 5},
    {"negative x", -4, 3, 12, 10, 0, 0, 12, 10},
    {"negative y", 2, -6, 12, 10, 0, 0, 12, 10},
    {"past right", 15, 1, 12, 10, 0, 0, 12, 10},
    {"past bottom", 1, 11, 12, 10, 0, 0, 12, 10},
    {"every edge at once", -3, -2, 26, 20, 0, 0, 12, 10},
    {"wholly outside", 25, 3, 12, 10, 0, 0, 12, 10},
    {"grown, past right and bottom", 6, 5, 24, 20, 0, 0, 12, 10},
    {"shrunk, negative corner", -2, -1, 5, 4, 1, 1, 11, 9},
    {"stretched unevenly", 2, 3, 17, 7, 2, 1, 7, 9},
};

// Walks only destination pixels inside both the block and the 20 x 16 surface, so clipped parts,
// and all of a block wholly outside, keep their old words.
std::vector<uint32_t> model(const Block& b, Kind kind, const std::vector<uint32_t>& dst,
                            const std::vector<uint32_t>& src) {
    std::vector<uint32_t> after = dst;
    for (int y = std::max(b.y, 0); y < std::min(b.y + b.h, 16); ++y) {
        for (int x = std::max(b.x, 0); x < std::min(b.x + b.w, 20); ++x) {
            // The source pixel under the centre of destination pixel u = x - b.x is floor((2u + 1)
            // * sw / 2w); for the uneven stretch, w = 17 and sw = 7, u = 16 gives 231 / 34 = 6, so
            // sx = 2 + 6 = 8. The 64-bit products keep large extents from overflowing int.
            const int sx = b.sx + static_cast<int>((2LL * (x - b.x) + 1) * b.sw / (2LL * b.w));
            const int sy = b.sy + static_cast<int>((2LL * (y - b.y) + 1) * b.sh / (2LL * b.h));
            uint32_t& d = after[static_cast<size_t>(y) * 20 + x];
            d = model_pixel(kind, src[static_cast<size_t>(sy) * 12 + sx], d);
        }
    }
    return after;
}

// Every block and kind starts from the same destination and sprite words in fresh canvases, and
// runs once with fast true and once with false, so both must match the model.
TEST(SpriteBlt, TableOfCasesAgainstTheModel) {
    std::mt19937 random(7);
    const std::vector<uint32_t> dst_words = testsupport::random_pixels(random, 20 * 16);
    const std::vector<uint32_t> src_words = sprite_words(random, 12 * 10);
    for (bool fast : {true, false}) {
        const testsupport::ScopedFastPaths fast_paths(fast);
        for (const Block& b : kBlocks) {
            for (Kind kind : kKinds) {
                Canvas dst(20, 16);
                Canvas src(12, 10);
                dst.load(dst_words);
                src.load(src_words);
                EXPECT_TRUE(
                    call(kind, dst.dc(), b.x, b.y, b.w, b.h, src.dc(), b.sx, b.sy, b.sw, b.sh));
                EXPECT_EQ(dst.snapshot(), model(b, kind, dst_words, src_words))
                    << b.name << ", kind " << static_cast<int>(kind)
                    << (fast ? ", fast" : ", reference");
            }
        }
    }
}

TEST(SpriteBlt, KnownPixels) {
    struct Case {
        Kind kind;
        uint32_t s, d, expected;
    };
    const Case cases[] = {
        {Kind::source_alpha, 0x00000000, 0x12345678, 0x12345678},  // transparent keeps
        {Kind::source_alpha, 0xFF102030, 0x12345678, 0xFF102030},  // opaque replaces
        {Kind::source_alpha, 0x80400000, 0x00FFFFFF, 0x80BF7F7F},  // half over white
        {Kind::source_alpha, 0x10FFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},  // not premultiplied: held at 255
        {Kind::colour_key, 0x00FF00FF, 0x12345678, 0x12345678},
        {Kind::colour_key, 0xABFF00FF, 0x12345678, 0x12345678},  // the alpha byte plays no part
        {Kind::colour_key, 0x00FF00FE, 0x12345678, 0x00FF00FE},
    };
    for (bool fast : {true, false}) {
        const testsupport::ScopedFastPaths fast_paths(fast);
        for (const Case& c : cases) {
            // The expected word is checked against the model first, so a wrong table entry fails
            // here and not in the blit.
            ASSERT_EQ(model_pixel(c.kind, c.s, c.d), c.expected);
            // Wide enough for whole vectors and a scalar tail.
            Canvas dst(37, 2);
            Canvas src(37, 2);
            dst.fill(c.d);
            src.fill(c.s);
            EXPECT_TRUE(call(c.kind, dst.dc(), 0, 0, 37, 2, src.dc(), 0, 0, 37, 2));
            EXPECT_EQ(dst.count(c.expected), 37 * 2) << std::hex << c.s << " over " << c.d;
        }
    }
}

TEST(SpriteBlt, RefusalsLeaveTheDestinationAlone) {
    struct Case {
        const char* name;
        int x, y, w, h, sx, sy, sw, sh;
        bool same_dc;
    };
    // The source cases run off the 12 x 10 surface, 9 + 4 = 13 columns or 7 + 4 = 11 rows; the
    // same-dc case reads rows and columns 0 to 3 while writing 2 to 5 of one surface.
    const Case cases[] = {
        {"negative width", 0, 0, -4, 4, 0, 0, 4, 4, false},
        {"negative height", 0, 0, 4, -4, 0, 0, 4, 4, false},
        {"negative source width", 0, 0, 4, 4, 4, 0, -4, 4, false},
        {"source left of its surface", 0, 0, 4, 4, -1, 0, 4, 4, false},
        {"source above its surface", 0, 0, 4, 4, 0, -1, 4, 4, false},
        {"source past its right", 0, 0, 4, 4, 9, 0, 4, 4, false},
        {"source past its bottom", 0, 0, 4, 4, 0, 7, 4, 4, false},
        {"overlap in one surface", 2, 2, 4, 4, 0, 0, 4, 4, true},
    };
    for (Kind kind : kKinds) {
        for (const Case& c : cases) {
            Canvas dst(12, 10);
            Canvas src(12, 10);
            dst.fill(0x11223344);
            src.fill(0xFF556677);
            SetLastError(0);
            EXPECT_FALSE(call(kind, dst.dc(), c.x, c.y, c.w, c.h, c.same_dc ? dst.dc() : src.dc(),
                              c.sx, c.sy, c.sw, c.sh))
                << c.name;
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.name;
            EXPECT_EQ(dst.count(0x11223344), 12 * 10) << c.name;
        }
    }
    Canvas dst(8, 8);
    Canvas src(8, 8);
    src.fill(0xFF000000);
    // Apart in one surface is allowed.
    EXPECT_TRUE(call(Kind::source_alpha, dst.dc(), 4, 4, 4, 4, dst.dc(), 0, 0, 4, 4));
    // Each entry breaks one field: a BlendOp other than AC_SRC_OVER, nonzero BlendFlags, or an
    // AlphaFormat that is neither 0 nor AC_SRC_ALPHA.
    const BLENDFUNCTION bad[] = {
        {1, 0, 255, AC_SRC_ALPHA}, {AC_SRC_OVER, 1, 255, AC_SRC_ALPHA}, {AC_SRC_OVER, 0, 255, 2}};
    for (const BLENDFUNCTION& blend : bad)
        EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 4, 4, blend));
    const BLENDFUNCTION good = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // A null source dc is refused here and by TransparentBlt next, and a dc value never created is
    // refused after that.
    EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, 4, 4, nullptr, 0, 0, 4, 4, good));
    EXPECT_FALSE(TransparentBlt(dst.dc(), 0, 0, 4, 4, nullptr, 0, 0, 4, 4, 0));
    EXPECT_FALSE(AlphaBlend(reinterpret_cast<HDC>(0x1234), 0, 0, 4, 4, src.dc(), 0, 0, 4, 4, good));
    // Huge destinations are clipped, not walked.
    EXPECT_TRUE(AlphaBlend(dst.dc(), -1000000000, -1000000000, 2000000000, 2000000000, src.dc(), 0,
                           0, 8, 8, good));
    EXPECT_EQ(dst.count(0xFF000000), 64);
}

TEST(SpriteBlt, FastMatchesReferenceOnRandomCases) {
    std::mt19937 random(2024);
    for (int round = 0; round < 400; ++round) {
        Surroundings s = random_surroundings(random);
        // Source and destination on one dc could overlap, which is refused, so every round uses
        // two.
        s.same_dc = false;
        const Kind kind = kKinds[round % 4];
        const bool smooth = random_between(random, 0, 1) == 1;
        // Source extents run from 0 to the surface size and sx, sy start where the rectangle still
        // fits, minus the source origin; zero extents are expected to succeed, unlike the negative
        // ones refused above.
        const int sw = random_between(random, 0, s.src_width);
        const int sh = random_between(random, 0, s.src_height);
        const int sx = random_between(random, 0, s.src_width - sw) - s.src_origin.x;
        const int sy = random_between(random, 0, s.src_height - sh) - s.src_origin.y;
        const int x = random_between(random, -8, s.dst_width);
        const int y = random_between(random, -8, s.dst_height);
        const int w = random_between(random, 0, 40);
        const int h = random_between(random, 0, 40);
        expect_fast_matches_reference(
            s,
            [&](HDC dst, HDC src) {
                SetStretchBltMode(dst, smooth ? HALFTONE : COLORONCOLOR);
                EXPECT_TRUE(call(kind, dst, x, y, w, h, src, sx, sy, sw, sh));
            },
            "round " + std::to_string(round));
    }
}

}  // namespace
