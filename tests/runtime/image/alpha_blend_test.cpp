// The alpha blends: their arithmetic, the clipping of the block, the per-pixel opacity, and
// random comparisons of the fast loops with the formula.
#include <random>

#include "runtime/image/pixel_loops.h"
#include "tests/runtime/image/graph_fixture.h"
#include "tests/support/random_image.h"

namespace imagetest {
namespace {

using AlphaBlend = GraphFixture;

// The blend as the formula states it, byte by byte.
uint32_t blendbybytes(uint32_t d, uint32_t s, uint32_t a) {
    // Only the three low bytes are blended, so the result's top byte is always zero, whatever the
    // top bytes of d and s are.
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t cd = (d >> shift) & 0xFF;
        const uint32_t cs = (s >> shift) & 0xFF;
        // Each term is truncated on its own, so a = 255 gives cd * 0 + cs * 256 / 256, which is
        // exactly cs. With a = 0, cd = 255 and cs = 0, the result is 65025 / 256 = 254 (0xFE)
        // rather than 255. With a = 128, cd = 0x80 and cs = 0, it is 128 * 127 / 256 = 63 (0x3F),
        // as in the table below.
        out |= (cd * (255 - a) / 256 + cs * (a + 1) / 256) << shift;
    }
    return out;
}

// Uniform images make every pixel the same case, so a single expected word checks the whole
// destination.
TEST_F(AlphaBlend, ArithmeticOfTheEdgeCases) {
    struct Case {
        uint32_t d, s;
        uint8_t alpha;
        uint32_t expected;
    };
    // The rows with 0xFF in the top byte expect that byte cleared. The alpha-0 rows show that a
    // white destination drops to 0xFE per byte even when the source is also white.
    const Case cases[] = {
        {0x00123456, 0x00ABCDEF, 255, 0x00ABCDEF}, {0xFF000000, 0xFFFFFFFF, 255, 0x00FFFFFF},
        {0x00FFFFFF, 0x00000000, 0, 0x00FEFEFE},   {0x00FFFFFF, 0x00FFFFFF, 0, 0x00FEFEFE},
        {0x00808080, 0x00000000, 128, 0x003F3F3F}, {0x00000000, 0x00FF8000, 128, 0x00804000},
        {0xFF000000, 0xFF000000, 128, 0x00000000}, {0x00FFFFFF, 0x00FFFFFF, 128, 0x00FEFEFE},
        {0x00000000, 0x00FFFFFF, 1, 0x00010101},
    };
    // Each case runs once with the fast setting off and once with it on, through the scoped
    // switch, and both runs must give the same table value.
    for (bool fast : kFastSettings) {
        const testsupport::ScopedFastPaths fast_paths(fast);
        for (const Case& c : cases) {
            // The table is first checked against the formula itself, so a wrong entry fails here
            // rather than being blamed on the blend.
            ASSERT_EQ(blendbybytes(c.d, c.s, c.alpha), c.expected);
            // Wide enough for every vector width and a scalar tail.
            PIMAGE dst = newimage(37, 3);
            PIMAGE src = newimage(37, 3);
            fillwith(dst, [&](int, int) { return c.d; });
            fillwith(src, [&](int, int) { return c.s; });
            // A width of 0 blends the whole source. The call must return 0.
            EXPECT_EQ(src->putimage_alphablend(dst, 0, 0, c.alpha, 0, 0, 0, 0), 0);
            // The stream text names the case and the setting, because the same case runs twice.
            EXPECT_EQ(pixelsof(dst), std::vector<uint32_t>(37 * 3, c.expected))
                << std::hex << c.d << " " << c.s << " " << int(c.alpha)
                << (fast ? " fast" : " reference");
            freeimage(dst);
            freeimage(src);
        }
    }
}

// Blocks with a = 255 from a source whose pixels tell their coordinates: each written
// destination pixel shows which source pixel landed there.
TEST_F(AlphaBlend, BlockClippingCases) {
    // Each case gives the call's arguments and the block it should produce, checked pixel by pixel
    // over the whole destination.
    struct Case {
        const char* name;
        int dst_w, dst_h, src_w, src_h;
        int dx, dy, sx, sy, w, h;
        int out_x, out_y, out_w, out_h;  // destination block written
        int from_x, from_y;              // source pixel of its top-left corner
    };
    // In "left and top", dx = -10 and dy = -20 drop the first 10 columns and 20 rows of the
    // 100x100 source, which leaves 90x80 at (0,0) taken from (10,20). In "left of the source", sx
    // = -10 drops 10 columns, so the block starts at 5 + 10 = 15 and is 90 wide. In the first row,
    // h = 99 is ignored because w is 0.
    const Case cases[] = {
        {"whole source when w is 0", 50, 50, 10, 8, 5, 6, 0, 0, 0, 99, 5, 6, 10, 8, 0, 0},
        {"left and top of the destination", 640, 480, 100, 100, -10, -20, 0, 0, 0, 0, 0, 0, 90, 80,
         10, 20},
        {"right and bottom of the destination", 640, 480, 100, 100, 600, 450, 0, 0, 0, 0, 600, 450,
         40, 30, 0, 0},
        {"left of the source", 200, 50, 100, 20, 5, 0, -10, 0, 100, 20, 15, 0, 90, 20, 0, 0},
        {"top of the source", 50, 200, 20, 100, 0, 5, 0, -7, 20, 100, 0, 12, 20, 93, 0, 0},
        {"size capped at the source", 300, 300, 30, 20, 0, 0, 0, 0, 100, 100, 0, 0, 30, 20, 0, 0},
        {"past the right of the source", 300, 50, 100, 20, 0, 0, 50, 0, 100, 20, 0, 0, 50, 20, 50,
         0},
        {"past the bottom of the source", 50, 300, 20, 100, 0, 0, 0, 60, 20, 100, 0, 0, 20, 40, 0,
         60},
        {"inner block", 50, 50, 30, 30, 4, 5, 6, 7, 3, 2, 4, 5, 3, 2, 6, 7},
    };
    for (const Case& c : cases) {
        PIMAGE dst = newimage(c.dst_w, c.dst_h);
        PIMAGE src = newimage(c.src_w, c.src_h);
        // Each source pixel encodes its own coordinates, so a landed pixel shows exactly where it
        // came from.
        fillwith(src, coordinateword);
        src->putimage_alphablend(dst, c.dx, c.dy, 255, c.sx, c.sy, c.w, c.h);
        for (int y = 0; y < c.dst_h; ++y) {
            for (int x = 0; x < c.dst_w; ++x) {
                const bool inside =
                    x >= c.out_x && x < c.out_x + c.out_w && y >= c.out_y && y < c.out_y + c.out_h;
                // The mask is needed because the blend clears the top byte, as the formula shows.
                const uint32_t expected =
                    inside ? coordinateword(c.from_x + x - c.out_x, c.from_y + y - c.out_y) &
                                 0x00FFFFFFu
                           : 0u;
                if (at(dst, x, y) != expected) {
                    ADD_FAILURE() << c.name << ": pixel " << x << "," << y;
                    // Setting y to the end and breaking leaves both loops, so a bad case reports
                    // only its first wrong pixel.
                    y = c.dst_h;
                    break;
                }
            }
        }
        freeimage(dst);
        freeimage(src);
    }
}

// Every case must return 0 and leave the whole destination zero.
TEST_F(AlphaBlend, BlocksThatLeaveNothingDrawNothing) {
    struct Case {
        int dx, dy, sx, sy, w, h;
    };
    // The cases are a negative width, a zero height, a negative height, a destination start at or
    // past the edge, a whole 20-wide source ending exactly at x = 0, and source starts past or
    // fully before the source. The last three use positions at the int limits, where adding the
    // block size to a position would pass the int range.
    const Case cases[] = {{0, 0, 0, 0, -5, 10},
                          {0, 0, 0, 0, 10, 0},
                          {0, 0, 0, 0, 10, -1},
                          {50, 0, 0, 0, 0, 0},
                          {0, 50, 0, 0, 0, 0},
                          {-20, 0, 0, 0, 0, 0},
                          {0, 0, 20, 0, 10, 10},
                          {0, 0, 0, 20, 10, 10},
                          {0, 0, -20, 0, 10, 10},
                          {2147483647, 0, 0, 0, 0, 0},
                          {0, 0, -2147483647 - 1, 0, 5, 5},
                          {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647, 5, 5}};
    // One destination serves every case. This works only because each case must leave it all zero,
    // and each check covers all 2500 pixels.
    PIMAGE dst = newimage(50, 50);
    PIMAGE src = newimage(20, 20);
    fillwith(src, [](int, int) { return 0x00FFFFFFu; });
    for (const Case& c : cases) {
        EXPECT_EQ(src->putimage_alphablend(dst, c.dx, c.dy, 255, c.sx, c.sy, c.w, c.h), 0);
        EXPECT_EQ(pixelsof(dst), std::vector<uint32_t>(50 * 50, 0u))
            << c.dx << "," << c.dy << " from " << c.sx << "," << c.sy << " " << c.w << "x" << c.h;
    }
    freeimage(dst);
    freeimage(src);
}

// A zero opacity word leaves the destination untouched, top byte included (0xFFFFFFFF stays). Any
// other word uses only its low byte as alpha, so 0x0000FF00 and 0xFF000000 both act as alpha 0 and
// give 0xFEFEFE.
TEST_F(AlphaBlend, PerPixelOpacityUsesTheLowByteOfNonZeroWords) {
    struct Case {
        uint32_t opacity;
        uint32_t expected;
    };
    // Destination white, source black.
    const Case cases[] = {{0x00000000, 0xFFFFFFFF},
                          {0x0000FF00, 0x00FEFEFE},
                          {0xFF000000, 0x00FEFEFE},
                          {0x000000FF, 0x00000000},
                          {0x00FFFF80, blendbybytes(0xFFFFFFFF, 0, 0x80)}};
    for (bool fast : kFastSettings) {
        const testsupport::ScopedFastPaths fast_paths(fast);
        for (const Case& c : cases) {
            PIMAGE dst = newimage(33, 2);
            PIMAGE src = newimage(33, 2);
            PIMAGE opacity = newimage(33, 2);
            fillwith(dst, [](int, int) { return 0xFFFFFFFFu; });
            fillwith(opacity, [&](int, int) { return c.opacity; });
            // Width 0 makes the block the whole source, with the opacity read at the same
            // positions.
            src->putimage_alphablend(dst, 0, 0, opacity, 0, 0, 0, 0);
            EXPECT_EQ(pixelsof(dst), std::vector<uint32_t>(33 * 2, c.expected))
                << std::hex << c.opacity << (fast ? " fast" : " reference");
            freeimage(dst);
            freeimage(src);
            freeimage(opacity);
        }
    }
}

TEST_F(AlphaBlend, OpacityImageIsReadAtTheSourcePositionAndCutsTheBlock) {
    PIMAGE dst = newimage(40, 40);
    PIMAGE src = newimage(30, 30);
    PIMAGE opacity = newimage(20, 10);  // smaller than the source
    fillwith(src, coordinateword);
    // The checkerboard holds 0xFF or 0, so each block pixel is either copied exactly or skipped.
    fillwith(opacity, [](int x, int y) { return (x + y) % 2 == 0 ? 0xFFu : 0u; });
    // The destination is (1,2) and the source is (5,3). The block is cut by the 20x10 opacity
    // image, which is smaller than both the 30x30 source and the 40x40 destination.
    src->putimage_alphablend(dst, 1, 2, opacity, 5, 3, 0, 0);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Destination (1,2) reads source and opacity at (5,3). Their sum, 8, is even, so that
            // pixel is opaque.
            const int sx = x - 1 + 5, sy = y - 2 + 3;
            // The opacity size cuts the block: sx < 20 means x < 16, and sy < 10 means y < 9.
            const bool inside = x >= 1 && y >= 2 && sx < 20 && sy < 10;
            const bool opaque = inside && (sx + sy) % 2 == 0;
            EXPECT_EQ(at(dst, x, y), opaque ? coordinateword(sx, sy) & 0x00FFFFFFu : 0u)
                << x << "," << y;
        }
    }
    // Passing nullptr or the non-image pointer value 1 as the opacity must draw nothing. Pixel
    // (0,0) lies outside the earlier block, so it is still zero only if neither call wrote it.
    src->putimage_alphablend(dst, 0, 0, nullptr, 0, 0, 0, 0);
    src->putimage_alphablend(dst, 0, 0, reinterpret_cast<PIMAGE>(1), 0, 0, 0, 0);
    EXPECT_EQ(at(dst, 0, 0), 0u);
    freeimage(dst);
    freeimage(src);
    freeimage(opacity);
}

TEST_F(AlphaBlend, FreeFormAndNullDestination) {
    PIMAGE src = newimage(4, 4);
    fillwith(src, [](int, int) { return 0x00FFFFFFu; });
    // A null destination draws on page(0), as the two pixel checks show.
    EXPECT_EQ(putimage_alphablend(nullptr, src, 0, 0, 255, 0, 0, 0, 0), 0);
    // The first call brings the mark to 254. The calls below with destination pointer 2 and with a
    // null source leave it at 254.
    EXPECT_EQ(mark(), 254);
    // The 4x4 source at (0,0) reaches (3,3) and no further, so (4,4) stays zero.
    EXPECT_EQ(at(page(0), 3, 3), 0x00FFFFFFu);
    EXPECT_EQ(at(page(0), 4, 4), 0u);
    EXPECT_EQ(putimage_alphablend(reinterpret_cast<PIMAGE>(2), src, 0, 0, 255, 0, 0, 0, 0), 0);
    EXPECT_EQ(putimage_alphablend(page(0), nullptr, 0, 0, 255, 0, 0, 0, 0), 0);
    EXPECT_EQ(mark(), 254);
    freeimage(src);
}

// The helper runs the lambda on a 70x9 image both ways, and the test name requires the same result
// from each.
TEST_F(AlphaBlend, BlendIntoItselfIsTheSameWithAndWithoutFastPaths) {
    expectsamebothways(70, 9, [](PIMAGE img) {
        // The destination block at (3,1) overlaps the source block at (0,0). The second call also
        // uses the image as its own opacity.
        img->putimage_alphablend(img, 3, 1, 77, 0, 0, 60, 8);
        img->putimage_alphablend(img, 0, 0, img, 2, 0, 60, 8);
    });
}

// What a blend of random images must leave, pixel by pixel: a block pixel is drawn when its
// destination, source and opacity pixels all exist.
std::vector<uint32_t> expectedblend(const IMAGE* dst, const IMAGE* src, const IMAGE* opacity,
                                    int alpha, int dx, int dy, int sx, int sy, int w, int h) {
    // The expected result starts from the current destination and changes only the pixels the
    // block may reach.
    std::vector<uint32_t> out = pixelsof(dst);
    // As in the blend, width 0 means the whole source, and the given h is then ignored.
    if (w == 0) {
        w = src->width;
        h = src->height;
    }
    // The block is capped at the source size. A zero or negative w or h here leaves the loops
    // empty, so nothing changes.
    w = std::min(w, src->width);
    h = std::min(h, src->height);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int x = dx + i, y = dy + j, u = sx + i, v = sy + j;
            if (x < 0 || y < 0 || x >= dst->width || y >= dst->height) continue;
            if (u < 0 || v < 0 || u >= src->width || v >= src->height) continue;
            uint32_t a = static_cast<uint32_t>(alpha);
            // Opacity is read at the source coordinates. A pixel outside the opacity image, or a
            // zero word, is skipped. Otherwise only the low byte counts.
            if (opacity != nullptr) {
                if (u >= opacity->width || v >= opacity->height) continue;
                const uint32_t word = at(opacity, u, v);
                if (word == 0) continue;
                a = word & 0xFF;
            }
            uint32_t& pixel = out[y * dst->width + x];
            pixel = blendbybytes(pixel, at(src, u, v), a);
        }
    }
    return out;
}

TEST_F(AlphaBlend, RandomBlendsMatchTheFormulaWithAndWithoutFastPaths) {
    // A fixed seed makes every round repeatable, so the round number in a failure message is
    // enough to reproduce it.
    std::mt19937 random(916);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    auto word = [&] {
        // Zero words and words with a zero low byte are the interesting opacities.
        switch (pick(0, 5)) {
            case 0:
                return 0u;
            case 1:
                return static_cast<uint32_t>(random()) & 0xFFFFFF00u;
            default:
                return static_cast<uint32_t>(random());
        }
    };
    for (int round = 0; round < 400; ++round) {
        // Odd rounds use an opacity image and even rounds a constant alpha.
        const bool per_pixel = round % 2 == 1;
        const int dw = pick(1, 90), dh = pick(1, 12), sw = pick(1, 90), sh = pick(1, 12);
        const int alpha = pick(0, 255);
        const int dx = pick(-30, 60), dy = pick(-5, 10), sx = pick(-30, 60), sy = pick(-5, 10);
        // In one pick of four, w is 0 (the whole source, with h ignored). Otherwise w ranges from
        // -3 to 100, so it covers negative, zero and past-the-source sizes.
        const int w = pick(0, 3) == 0 ? 0 : pick(-3, 100), h = pick(-3, 14);
        PIMAGE src = newimage(sw, sh);
        // The opacity image has its own random size, which may be smaller or larger than the
        // source.
        PIMAGE opacity = per_pixel ? newimage(pick(1, 90), pick(1, 12)) : nullptr;
        PIMAGE start = newimage(dw, dh);
        fillwith(src, [&](int, int) { return static_cast<uint32_t>(random()); });
        fillwith(start, [&](int, int) { return static_cast<uint32_t>(random()); });
        if (opacity) fillwith(opacity, [&](int, int) { return word(); });
        // The expected pixels are computed once from the start image, so the fast and reference
        // runs must match the formula and therefore each other.
        const std::vector<uint32_t> expected =
            expectedblend(start, src, opacity, alpha, dx, dy, sx, sy, w, h);
        for (bool fast : kFastSettings) {
            const testsupport::ScopedFastPaths fast_paths(fast);
            PIMAGE dst = newimage(dw, dh);
            // Each setting starts from a fresh copy of the start image, so the second run never
            // sees the first run's output.
            dst->copyimage(start);
            if (per_pixel) {
                src->putimage_alphablend(dst, dx, dy, opacity, sx, sy, w, h);
            } else {
                // The cast picks the constant-alpha form. The alpha, from 0 to 255, fits
                // unchanged.
                src->putimage_alphablend(dst, dx, dy, static_cast<unsigned char>(alpha), sx, sy, w,
                                         h);
            }
            ASSERT_EQ(pixelsof(dst), expected)
                << "round " << round << (fast ? " fast" : " reference") << ": " << sw << "x" << sh
                << " onto " << dw << "x" << dh << " at " << dx << "," << dy << " from " << sx << ","
                << sy << " block " << w << "x" << h;
            freeimage(dst);
        }
        freeimage(src);
        freeimage(opacity);
        freeimage(start);
    }
}

// Every loop variant this processor runs against the byte formula, at lengths that reach each
// vector width and its scalar tail.
TEST(PixelLoopVariants, EachVariantMatchesTheFormulaOnRandomWords) {
    std::mt19937 random(7);
    for (const auto& variant : pixelloopvariants().available()) {
        const PixelLoops* loops = &variant.operation;
        const char* name = host::pixels::name_of(variant.set);
        // Lengths step by 1 + length / 8: 0 through 8 one by one, then 10, 12, 14, 16, 19, 22, 25,
        // 29 and on, up to 149.
        for (size_t length = 0; length < 150; length += 1 + length / 8) {
            std::vector<uint32_t> dst(length), src(length), opacity(length);
            for (size_t i = 0; i < length; ++i) {
                dst[i] = testsupport::random_pixel(random);
                src[i] = testsupport::random_pixel(random);
                // A multiple of 5 gets 0 first, so i = 35 is zero. The other multiples of 7, such
                // as 7, get a cleared low byte.
                opacity[i] = i % 5 == 0 ? 0 : i % 7 == 0 ? random() & 0xFFFFFF00u : random();
            }
            const uint8_t alpha = static_cast<uint8_t>(random());
            // Each loop writes its own copy, so dst stays as the input the formula is checked
            // against.
            std::vector<uint32_t> constant = dst, per_pixel = dst;
            loops->blendconstant(constant.data(), src.data(), length, alpha);
            loops->blendperpixel(per_pixel.data(), src.data(), opacity.data(), length);
            for (size_t i = 0; i < length; ++i) {
                ASSERT_EQ(constant[i], blendbybytes(dst[i], src[i], alpha))
                    << name << " length " << length << " word " << i;
                // A zero opacity word must leave the destination word whole, top byte included.
                const uint32_t expected =
                    opacity[i] == 0 ? dst[i] : blendbybytes(dst[i], src[i], opacity[i] & 0xFF);
                ASSERT_EQ(per_pixel[i], expected) << name << " length " << length << " word " << i;
            }
        }
    }
}

TEST(PixelLoopVariants, EachVariantFillsAndReplacesLikeTheReference) {
    std::mt19937 random(11);
    const uint32_t values[] = {0, 0xFFFFFFFF, 0x7F7F7F7F, 0x00336699, 0x80000001};
    for (const auto& variant : pixelloopvariants().available()) {
        const PixelLoops* loops = &variant.operation;
        const char* name = host::pixels::name_of(variant.set);
        for (size_t length = 0; length < 150; length += 1 + length / 8) {
            for (uint32_t value : values) {
                // A sentinel word sits on each side of the filled range, which starts one word in.
                // A write before or after the range shows up at front or back.
                std::vector<uint32_t> filled(length + 2, 0xDEADBEEF);
                loops->fill(filled.data() + 1, length, value);
                EXPECT_EQ(filled.front(), 0xDEADBEEFu);
                EXPECT_EQ(filled.back(), 0xDEADBEEFu);
                for (size_t i = 0; i < length; ++i) ASSERT_EQ(filled[i + 1], value) << name;
            }
            std::vector<uint32_t> words(length);
            // About a third of the words hold the value to replace. The rest are small values from
            // 0 to 3, which must stay as they are.
            for (uint32_t& w : words) w = random() % 3 == 0 ? 0x11223344u : random() % 4;
            std::vector<uint32_t> expected = words;
            for (uint32_t& w : expected)
                if (w == 0x11223344u) w = 0xCAFEF00Du;
            loops->replace(words.data(), length, 0x11223344u, 0xCAFEF00Du);
            ASSERT_EQ(words, expected) << name << " length " << length;
        }
    }
}

TEST(PixelLoopVariants, ReferenceComesFirstAndSwitchSelectsIt) {
    const auto& variants = pixelloopvariants();
    ASSERT_FALSE(variants.available().empty());
    // The portable set must be the first one available.
    EXPECT_EQ(variants.available().front().set, host::pixels::InstructionSet::portable);
    EXPECT_EQ(variants.reference().fill, referencepixelloops().fill);
    {
        const testsupport::ScopedFastPaths reference(false);
        // With fast paths off, pixelloops() must return the reference object itself, which is
        // compared by address.
        EXPECT_EQ(&pixelloops(), &variants.reference());
    }
    // The inner braces end the reference setting before this one begins.
    const testsupport::ScopedFastPaths fast(true);
    EXPECT_EQ(&pixelloops(), &variants.widest());
}

}  // namespace
}  // namespace imagetest
