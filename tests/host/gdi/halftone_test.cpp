// StretchBlt in HALFTONE mode: box-filtered when shrinking (thin lines survive), bilinear when
// growing (exact values), nothing read outside the source, and the fast rows against the
// reference on random cases.
#include <climits>

#include "tests/host/gdi/blit_scenario.h"

namespace {

using namespace gditest;

// Multiplying by 0x010101 copies an 8-bit level into each of the three low bytes, e.g. grey(51) is
// 0x333333.
uint32_t grey(uint32_t v) {
    return v * 0x00010101u;
}

TEST(Halftone, OnePixelLineSurvivesShrinkingToAFifth) {
    // Each case runs with the fast paths on and off; the scoped switch lasts for one loop pass.
    for (bool fast : {true, false}) {
        const testsupport::ScopedFastPaths fast_paths(fast);
        for (int mode : {HALFTONE, COLORONCOLOR}) {
            Canvas src(10, 10);
            Canvas dst(2, 2);
            src.fill(0);
            // Column 0 is white on every row, so each 5x5 block of the left half holds 5 white
            // pixels out of 25.
            for (int y = 0; y < 10; ++y) src.at(0, y) = grey(255);
            SetStretchBltMode(dst.dc(), mode);
            EXPECT_TRUE(StretchBlt(dst.dc(), 0, 0, 2, 2, src.dc(), 0, 0, 10, 10, SRCCOPY));
            // A fifth of the white column: 51 in each colour byte; by the nearest pixel, gone.
            const uint32_t expected = mode == HALFTONE ? grey(51) : 0;
            EXPECT_EQ(dst.at(0, 0), expected) << mode;
            EXPECT_EQ(dst.at(0, 1), expected) << mode;
            // The right block holds no white pixel, so both modes must give black there.
            EXPECT_EQ(dst.at(1, 0), 0u) << mode;
        }
    }
}

TEST(Halftone, ShrinkingInHalfAveragesEachBlock) {
    Canvas src(4, 2);
    Canvas dst(2, 1);
    const uint32_t words[] = {grey(0),   grey(255), grey(10), grey(20),
                              grey(255), grey(255), grey(30), grey(41)};
    // The eight words fill the 4x2 source row by row: i % 4 is the column and i / 4 the row.
    for (int i = 0; i < 8; ++i) src.at(i % 4, i / 4) = words[i];
    SetStretchBltMode(dst.dc(), HALFTONE);
    EXPECT_TRUE(StretchBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, 4, 2, SRCCOPY));
    EXPECT_EQ(dst.at(0, 0), grey(191));  // 765 / 4 = 191.25
    EXPECT_EQ(dst.at(1, 0), grey(25));   // 101 / 4 = 25.25
}

// Worked cells: row 0, column 1 is 3/4 * 0 + 1/4 * 200 = 50; column 0, row 1 is 3/4 * 0 + 1/4 *
// 100 = 25.
TEST(Halftone, GrowingIsBilinear) {
    // Each axis of 2 -> 4 weighs the two source pixels 1:0, 3/4:1/4, 1/4:3/4, 0:1.
    const uint32_t expected[4][4] = {
        {0, 50, 150, 200}, {25, 59, 126, 160}, {75, 76, 79, 80}, {100, 85, 55, 40}};
    for (bool fast : {true, false}) {
        const testsupport::ScopedFastPaths fast_paths(fast);
        Canvas src(2, 2);
        Canvas dst(4, 4);
        src.at(0, 0) = grey(0);
        src.at(1, 0) = grey(200);
        src.at(0, 1) = grey(100);
        src.at(1, 1) = grey(40);
        SetStretchBltMode(dst.dc(), HALFTONE);
        EXPECT_TRUE(StretchBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 2, 2, SRCCOPY));
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(dst.at(x, y), grey(expected[y][x])) << x << "," << y << " " << fast;
        }
    }
}

// With equal extents every word must come back unchanged, so any rounding in the filter would show
// in the snapshot.
TEST(Halftone, EqualSizesCopyExactly) {
    std::mt19937 random(5);
    Canvas src(9, 7);
    Canvas dst(9, 7);
    src.load(testsupport::random_pixels(random, 63));
    SetStretchBltMode(dst.dc(), HALFTONE);
    EXPECT_TRUE(StretchBlt(dst.dc(), 0, 0, 9, 7, src.dc(), 0, 0, 9, 7, SRCCOPY));
    EXPECT_EQ(dst.snapshot(), src.snapshot());
}

// Each call below must still return TRUE: a source extent of INT_MAX over a 6x6 source, a
// destination starting at INT_MIN, and negative extents with a source origin partly left of and
// above the surface.
TEST(Halftone, AbsurdExtentsStaySafe) {
    Canvas src(6, 6);
    Canvas dst(6, 6);
    src.fill(grey(90));
    SetStretchBltMode(dst.dc(), HALFTONE);
    EXPECT_TRUE(StretchBlt(dst.dc(), 0, 0, 6, 6, src.dc(), 0, 0, INT_MAX, INT_MAX, SRCCOPY));
    EXPECT_TRUE(
        StretchBlt(dst.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, src.dc(), 0, 0, 6, 6, SRCCOPY));
    EXPECT_TRUE(StretchBlt(dst.dc(), 5, 5, -INT_MAX, -INT_MAX, src.dc(), -3, -3, 2, 2, SRCCOPY));
    // Only source pixels are read: what is written is the source's grey.
    for (uint32_t word : dst.snapshot()) EXPECT_TRUE(word == 0 || word == grey(90)) << word;
}

TEST(Halftone, FastMatchesReferenceOnRandomCases) {
    std::mt19937 random(99);
    // Each round takes the next byte in turn; the call shifts it into the third byte of the
    // raster-op DWORD and leaves the low word zero.
    const uint8_t rops[] = {0xCC, 0x66, 0x88, 0xC0, 0x33};
    for (int round = 0; round < 400; ++round) {
        const Surroundings s = random_surroundings(random);
        const uint8_t rop = rops[round % 5];
        // Lengths run from 1 to three times the size plus four, so both shrinking and growing
        // occur; the sign flips when the draw from 0 to 3 gives 0, which mirrors that axis.
        auto extent = [&](int size) {
            const int length = random_between(random, 1, 3 * size + 4);
            return random_between(random, 0, 3) == 0 ? -length : length;
        };
        // Origins start up to six pixels before the surface and can lie past its far edge, so
        // clipping is exercised on every side.
        const int x = random_between(random, -6, s.dst_width + 2);
        const int y = random_between(random, -6, s.dst_height + 2);
        const int w = extent(s.dst_width);
        const int h = extent(s.dst_height);
        const int sx = random_between(random, -4, s.source_width());
        const int sy = random_between(random, -4, s.source_height());
        const int sw = extent(s.source_width());
        const int sh = extent(s.source_height());
        // The lambda reads the drawn values through its captures, so every run of it makes the
        // same StretchBlt call; the round number labels any failure.
        expect_fast_matches_reference(
            s,
            [&](HDC dst, HDC src) {
                SetStretchBltMode(dst, HALFTONE);
                EXPECT_TRUE(StretchBlt(dst, x, y, w, h, src, sx, sy, sw, sh,
                                       static_cast<DWORD>(rop) << 16));
            },
            "round " + std::to_string(round));
    }
}

}  // namespace
