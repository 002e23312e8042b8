// Sprite blits through the runtime: a table of block and stretched cases against a model,
// clipped at every edge and with source rectangles partly outside the source; premultiplying;
// smooth scaling; result codes and the update mark.
#include <algorithm>

#include "tests/runtime/image/graph_fixture.h"
#include "tests/support/wine.h"

namespace imagetest {
namespace {

// Why the tests below are left out under Wine.
constexpr const char* kWineSpriteModel =
    "the sprite models pick source pixels and keep alpha bytes as our layer does; Wine's "
    "StretchBlt, TransparentBlt and HALFTONE round and average otherwise (not checked against "
    "Windows itself)";

using Sprites = GraphFixture;

constexpr uint32_t kKey = 0x00FF00FF;

// Every third pixel is see-through (transparent, or the key colour); the others are opaque and
// tell their coordinates, so each written pixel shows which source pixel landed there.
bool seethrough(int x, int y) {
    return (x + y) % 3 == 0;
}
uint32_t spriteword(int x, int y, bool keyed) {
    if (seethrough(x, y)) return keyed ? kKey : 0;
    return 0xFF000000u | (static_cast<uint32_t>(y) << 12) | static_cast<uint32_t>(x);
}

// One axis, as the documentation states: the source run cut to the source, the destination run
// in proportion, rounded to the nearest pixel.
struct Axis {
    int d, dn, s, sn;
};
bool cut(Axis& a, int size) {
    const int low = std::max(a.s, 0);
    const int high = std::min(a.s + a.sn, size);
    if (low >= high) return false;
    const int d_low = a.d + static_cast<int>((2LL * (low - a.s) * a.dn + a.sn) / (2LL * a.sn));
    const int d_high = a.d + static_cast<int>((2LL * (high - a.s) * a.dn + a.sn) / (2LL * a.sn));
    a = {d_low, d_high - d_low, low, high - low};
    return a.dn > 0;
}

// Destination 30 x 20 of 0x00123456, source 10 x 8: where the nearest source pixel of a
// destination pixel is opaque, the destination takes it.
std::vector<uint32_t> model(Axis x, Axis y) {
    std::vector<uint32_t> after(30 * 20, 0x00123456);
    if (!cut(x, 10) || !cut(y, 8)) return after;
    for (int dy = std::max(y.d, 0); dy < std::min(y.d + y.dn, 20); ++dy) {
        for (int dx = std::max(x.d, 0); dx < std::min(x.d + x.dn, 30); ++dx) {
            const int sx = x.s + static_cast<int>((2LL * (dx - x.d) + 1) * x.sn / (2LL * x.dn));
            const int sy = y.s + static_cast<int>((2LL * (dy - y.d) + 1) * y.sn / (2LL * y.dn));
            if (!seethrough(sx, sy))
                after[static_cast<size_t>(dy) * 30 + dx] = spriteword(sx, sy, false);
        }
    }
    return after;
}

TEST_F(Sprites, BlockCasesMatchTheModel) {
    SKIP_UNDER_WINE(kWineSpriteModel);
    struct Case {
        const char* name;
        int dx, dy, sx, sy, w, h;
    };
    const Case cases[] = {
        {"whole source (w = 0)", 5, 4, 0, 0, 0, 99},
        {"negative position", -3, -2, 0, 0, 10, 8},
        {"past right and bottom", 25, 16, 0, 0, 10, 8},
        {"source origin left of and above the source", 4, 5, -2, -3, 10, 8},
        {"source block past the source's right and bottom", 1, 1, 6, 5, 10, 8},
        {"every edge", -4, -5, -1, -1, 40, 30},
        {"wholly outside", 40, 3, 0, 0, 10, 8},
    };
    for (const Case& c : cases) {
        for (bool keyed : {false, true}) {
            PIMAGE src = newimage(10, 8);
            PIMAGE dst = newimage(30, 20);
            fillwith(src, [&](int x, int y) { return spriteword(x, y, keyed); });
            fillwith(dst, [](int, int) { return 0x00123456u; });
            const int w = c.w == 0 ? 10 : c.w;
            const int h = c.w == 0 ? 8 : c.h;
            const int result =
                keyed ? putimage_transparent(dst, src, c.dx, c.dy, kKey, c.sx, c.sy, c.w, c.h)
                      : putimage_srcalpha(dst, src, c.dx, c.dy, 255, c.sx, c.sy, c.w, c.h);
            EXPECT_EQ(result, 0) << c.name;
            EXPECT_EQ(pixelsof(dst), model({c.dx, w, c.sx, w}, {c.dy, h, c.sy, h}))
                << c.name << (keyed ? ", colour key" : ", source alpha");
            freeimage(src);
            freeimage(dst);
        }
    }
}

TEST_F(Sprites, StretchedCasesMatchTheModel) {
    SKIP_UNDER_WINE(kWineSpriteModel);
    struct Case {
        const char* name;
        int xd, yd, wd, hd, xs, ys, ws, hs;
    };
    const Case cases[] = {
        {"grown twice", 3, 2, 20, 16, 0, 0, 10, 8},
        {"shrunk at a negative corner", -4, -3, 7, 5, 0, 0, 10, 8},
        {"grown past right and bottom", 14, 9, 30, 24, 0, 0, 10, 8},
        {"source half left of the source", 0, 0, 20, 8, -5, 0, 20, 8},
        {"source past right and bottom, shrunk", 2, 2, 9, 7, 4, 3, 12, 10},
        {"source wholly outside", 0, 0, 10, 8, 10, 0, 5, 5},
    };
    for (const Case& c : cases) {
        for (bool keyed : {false, true}) {
            PIMAGE src = newimage(10, 8);
            PIMAGE dst = newimage(30, 20);
            fillwith(src, [&](int x, int y) { return spriteword(x, y, keyed); });
            fillwith(dst, [](int, int) { return 0x00123456u; });
            const int result = keyed ? src->putimage_transparent(dst, c.xd, c.yd, c.wd, c.hd, c.xs,
                                                                 c.ys, c.ws, c.hs, kKey)
                                     : src->putimage_srcalpha(dst, c.xd, c.yd, c.wd, c.hd, c.xs,
                                                              c.ys, c.ws, c.hs, 255, false);
            EXPECT_EQ(result, 0) << c.name;
            EXPECT_EQ(pixelsof(dst), model({c.xd, c.wd, c.xs, c.ws}, {c.yd, c.hd, c.ys, c.hs}))
                << c.name << (keyed ? ", colour key" : ", source alpha");
            freeimage(src);
            freeimage(dst);
        }
    }
}

TEST_F(Sprites, PremultiplyScalesColourBytesByAlpha) {
    const uint32_t words[][2] = {
        {0xFF123456, 0xFF123456}, {0x00FFFFFF, 0x00000000}, {0x80FF8040, 0x80804020},
        {0x01FFFFFF, 0x01010101}, {0x7F7F7F7F, 0x7F3F3F3F},
    };
    PIMAGE img = newimage(5, 1);
    for (int i = 0; i < 5; ++i) img->pixels[i] = words[i][0];
    EXPECT_EQ(premultiplyalpha(img), 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(img->pixels[i], words[i][1]) << std::hex << words[i][0];
    freeimage(img);
    // Null: the current target, page 0, lowering the mark.
    page(0)->pixels[0] = 0x80FFFFFF;
    EXPECT_EQ(premultiplyalpha(), 0);
    EXPECT_EQ(page(0)->pixels[0], 0x80808080u);
    EXPECT_EQ(mark(), 254);
    EXPECT_EQ(premultiplyalpha(reinterpret_cast<PIMAGE>(5)), SPRITE_NO_IMAGE);
}

TEST_F(Sprites, SmoothShrinkKeepsAThinLineThatTheNearestPixelLoses) {
    SKIP_UNDER_WINE(kWineSpriteModel);
    PIMAGE src = newimage(10, 10);
    fillwith(src, [](int x, int) { return x == 0 ? 0x00FFFFFFu : 0u; });
    PIMAGE nearest = newimage(2, 2);
    PIMAGE smooth = newimage(2, 2);
    src->putimage(nearest, 0, 0, 2, 2, 0, 0, 10, 10, SRCCOPY);
    EXPECT_EQ(putimage_smooth(smooth, 0, 0, 2, 2, src, 0, 0, 10, 10, SRCCOPY), 0);
    EXPECT_EQ(at(nearest, 0, 0), 0u);
    EXPECT_EQ(at(smooth, 0, 0), 0x00333333u);  // a fifth of white
    // The source-alpha form takes the same filter when asked.
    fillwith(src, [](int x, int) { return x == 0 ? 0xFFFFFFFFu : 0xFF000000u; });
    fillwith(smooth, [](int, int) { return 0u; });
    EXPECT_EQ(putimage_srcalpha(smooth, 0, 0, 2, 2, src, 0, 0, 10, 10, 255, true), 0);
    EXPECT_EQ(at(smooth, 0, 0), 0xFF333333u);
    EXPECT_EQ(putimage_srcalpha(smooth, 0, 0, 2, 2, src, 0, 0, 10, 10, 255, false), 0);
    EXPECT_EQ(at(smooth, 0, 0), 0xFF000000u);
    freeimage(src);
    freeimage(nearest);
    freeimage(smooth);
}

TEST_F(Sprites, ResultCodesAndTheUpdateMark) {
    PIMAGE src = newimage(8, 8);
    fillwith(src, [](int, int) { return 0xFF102030u; });
    EXPECT_EQ(putimage_srcalpha(nullptr, src, 1, 1, 255, 0, 0, 0, 0), 0);
    EXPECT_EQ(mark(), 254);
    EXPECT_EQ(at(page(0), 1, 1), 0xFF102030u);
    EXPECT_EQ(putimage_transparent(nullptr, src, 0, 0, kKey, 0, 0, 0, 0), 0);
    EXPECT_EQ(putimage_smooth(nullptr, 0, 0, 4, 4, src, 0, 0, 8, 8, SRCCOPY), 0);
    EXPECT_EQ(putimage_srcalpha(nullptr, 0, 0, 4, 4, src, 0, 0, 8, 8, 200, true), 0);
    EXPECT_EQ(mark(), 251);

    PIMAGE page_value = reinterpret_cast<PIMAGE>(3);  // a page never created
    EXPECT_EQ(putimage_srcalpha(page_value, src, 0, 0, 255, 0, 0, 0, 0), SPRITE_NO_IMAGE);
    EXPECT_EQ(putimage_srcalpha(src, page_value, 0, 0, 255, 0, 0, 0, 0), SPRITE_NO_IMAGE);
    EXPECT_EQ(putimage_transparent(src, nullptr, 0, 0, kKey, 0, 0, 0, 0), SPRITE_NO_IMAGE);
    EXPECT_EQ(putimage_smooth(src, 0, 0, 4, 4, nullptr, 0, 0, 8, 8, SRCCOPY), SPRITE_NO_IMAGE);
    EXPECT_EQ(putimage_srcalpha(page(0), src, 0, 0, 255, 0, 0, -2, 3), SPRITE_BAD_SIZE);
    EXPECT_EQ(putimage_transparent(page(0), 0, 0, 4, -4, src, 0, 0, 8, 8, kKey), SPRITE_BAD_SIZE);
    // Overlapping blocks of one image are refused by the platform and drawn nowhere.
    EXPECT_EQ(src->putimage_srcalpha(src, 2, 2, 255, 0, 0, 4, 4), SPRITE_REFUSED);
    EXPECT_EQ(src->putimage_srcalpha(src, 4, 4, 255, 0, 0, 4, 4), 0);
    // The destination's stretch mode is left as it was.
    SetStretchBltMode(page(0)->hdc, COLORONCOLOR);
    putimage_smooth(page(0), 0, 0, 4, 4, src, 0, 0, 8, 8, SRCCOPY);
    EXPECT_EQ(SetStretchBltMode(page(0)->hdc, COLORONCOLOR), COLORONCOLOR);
    freeimage(src);
}

}  // namespace
}  // namespace imagetest
