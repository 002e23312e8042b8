// TextOutW and the text measures: ink inside the reported extent for every alignment, colours
// and background modes, styles, fallback fonts, clipping and the viewport origin.
#include <thread>
#include <vector>

#include "tests/host/gdi/text/text_test_support.h"
#include "tests/support/fast_paths.h"

namespace texttest {
namespace {

using gditest::Canvas;

const std::wstring kLine = L"Hello, World 123";

// One alignment and where it puts the extent: horizontal and vertical index the lefts and tops
// computed in the test below.
struct AlignCase {
    UINT align;
    int horizontal;  // share of the width left of x: 0, 1 (half) or 2 (all)
    int vertical;    // 0 top, 1 baseline, 2 bottom
};

const AlignCase kAligns[] = {
    {TA_LEFT | TA_TOP, 0, 0},      {TA_CENTER | TA_TOP, 1, 0},      {TA_RIGHT | TA_TOP, 2, 0},
    {TA_LEFT | TA_BASELINE, 0, 1}, {TA_CENTER | TA_BASELINE, 1, 1}, {TA_RIGHT | TA_BOTTOM, 2, 2},
    {TA_LEFT | TA_BOTTOM, 0, 2},
};

TEST(TextOut, InkLiesWithinTheExtentPlacedByTheAlignment) {
    Canvas canvas(480, 140);
    const int x = 240;
    const int y = 70;
    // For each height and alignment the line is drawn at (240, 70), measured with the same font,
    // and its ink must lie in the extent that alignment places.
    for (int height : {16, 30}) {
        for (const AlignCase& c : kAligns) {
            const LOGFONTW font = describe_font(height, L"DejaVu Sans");
            SetTextAlign(canvas.dc(), c.align);
            draw_plain(canvas, font, kLine, x, y);
            FontScope scope(canvas.dc(), font);
            const SIZE extent = extent_of(canvas.dc(), kLine);
            const TEXTMETRICW metrics = metrics_of(canvas.dc());
            // The test requires the requested height to be the cell height and the sum of ascent
            // and descent.
            EXPECT_EQ(extent.cy, height);
            EXPECT_EQ(metrics.tmHeight, height);
            EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, height);
            // TA_CENTER puts x at the middle of the line and TA_RIGHT at its end; TA_BASELINE puts
            // y an ascent below the top and TA_BOTTOM a height below it. An extent 200 wide gives
            // lefts 240, 140 and 40.
            const int lefts[] = {x, x - extent.cx / 2, x - extent.cx};
            const int tops[] = {y, y - metrics.tmAscent, y - height};
            const int left = lefts[c.horizontal];
            const int top = tops[c.vertical];
            const InkBox ink = ink_of(canvas, 0);
            SCOPED_TRACE(testing::Message() << "align " << c.align << " height " << height);
            ASSERT_FALSE(ink.empty());
            EXPECT_GE(ink.left, left);
            EXPECT_LE(ink.right, left + extent.cx);
            EXPECT_GE(ink.top, top);
            EXPECT_LE(ink.bottom, top + height);
            // Tight: the ink fills most of the extent, so a misplaced box would be caught.
            EXPECT_GT(ink.right - ink.left, extent.cx * 9 / 10);
        }
    }
    // The last entry of kAligns is TA_LEFT | TA_BOTTOM, so the alignment set before the final
    // drawing is still on the dc after drawing and measuring.
    EXPECT_EQ(GetTextAlign(canvas.dc()), static_cast<UINT>(TA_LEFT | TA_BOTTOM));
}

TEST(TextOut, WiderStringsMeasureWiderAndEmptyOnesMeasureNothing) {
    Canvas canvas(8, 8);
    FontScope scope(canvas.dc(), describe_font(20, L"DejaVu Sans"));
    // An empty string measures 0 wide; a narrower pair, and then fewer characters, must measure
    // less.
    EXPECT_EQ(extent_of(canvas.dc(), L"").cx, 0);
    EXPECT_LT(extent_of(canvas.dc(), L"ii").cx, extent_of(canvas.dc(), L"WW").cx);
    EXPECT_LT(extent_of(canvas.dc(), L"WW").cx, extent_of(canvas.dc(), L"WWW").cx);
}

TEST(TextOut, FullCoverageTakesTheTextColourAndOpaqueFillsTheCellWithTheBackColour) {
    const uint32_t kBackdrop = 0x11223344;
    for (bool fast : {true, false}) {
        const testsupport::ScopedFastPaths fast_paths(fast);
        Canvas canvas(200, 60);
        canvas.fill(kBackdrop);
        FontScope scope(canvas.dc(), describe_font(40, L"DejaVu Sans"));
        SetTextColor(canvas.dc(), 0x800000FF);  // pixel word 0x80FF0000
        SetBkColor(canvas.dc(), 0x0000FF00);
        SetBkMode(canvas.dc(), OPAQUE);
        ASSERT_TRUE(TextOutW(canvas.dc(), 10, 5, L"HIM", 3));
        const SIZE extent = extent_of(canvas.dc(), L"HIM");
        // Counts pixels that took the text colour's word exactly, as full coverage does.
        int text = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const bool in_cell = x >= 10 && x < 10 + extent.cx && y >= 5 && y < 5 + extent.cy;
                const uint32_t word = canvas.at(x, y);
                // Outside the cell nothing may change; inside, opaque mode fills every pixel, so
                // none keeps the backdrop.
                if (!in_cell) {
                    ASSERT_EQ(word, kBackdrop) << x << "," << y;
                } else {
                    ASSERT_NE(word, kBackdrop) << x << "," << y;
                }
                text += word == 0x80FF0000u ? 1 : 0;
            }
        }
        // The stems of H, I and M are solid at this size.
        EXPECT_GT(text, 100);
        canvas.fill(kBackdrop);
        // Drawn again without the background: no pixel may take the back colour, and exactly as
        // many take the text colour, so opaque mode changed only the rest of the cell.
        SetBkMode(canvas.dc(), TRANSPARENT);
        ASSERT_TRUE(TextOutW(canvas.dc(), 10, 5, L"HIM", 3));
        EXPECT_EQ(canvas.count(0x0000FF00u), 0);
        EXPECT_EQ(canvas.count(0x80FF0000u), text);
    }
}

TEST(TextOut, FastAndReferenceBlendsGiveTheSamePixels) {
    std::mt19937 random(7);
    const std::vector<uint32_t> start = testsupport::random_pixels(random, 240 * 60);
    // The same drawing over the same random start is made with fast paths and with the reference,
    // and the two snapshots must be equal.
    const auto results = testsupport::both_ways([&] {
        Canvas canvas(240, 60);
        canvas.load(start);
        FontScope scope(canvas.dc(), describe_font(23, L"DejaVu Serif", FW_BOLD, true));
        SetTextColor(canvas.dc(), 0x7F3399CC);
        SetBkMode(canvas.dc(), TRANSPARENT);
        EXPECT_TRUE(TextOutW(canvas.dc(), 3, 7, L"Quick fox: jumps & WAVES", 24));
        return canvas.snapshot();
    });
    EXPECT_EQ(results.fast, results.reference);
    // The drawing must change something, or the equality above would prove nothing.
    EXPECT_NE(results.fast, start);
}

TEST(TextOut, BoldItalicAndUnderlineEachChangeTheInk) {
    Canvas canvas(240, 60);
    const LOGFONTW regular = describe_font(24, L"DejaVu Sans");
    draw_plain(canvas, regular, kLine, 4, 4);
    const std::vector<uint32_t> plain = canvas.snapshot();
    const InkBox plain_ink = ink_of(canvas, 0);

    draw_plain(canvas, describe_font(24, L"DejaVu Sans", FW_BOLD), kLine, 4, 4);
    EXPECT_GT(canvas.count(0x00FFFFFF), 0);
    // Bold must add more than a tenth to the count of ink pixels.
    EXPECT_GT(ink_of(canvas, 0).count, plain_ink.count * 11 / 10) << "bold adds ink";

    draw_plain(canvas, describe_font(24, L"DejaVu Sans", FW_NORMAL, true), kLine, 4, 4);
    EXPECT_NE(canvas.snapshot(), plain) << "italic leans";

    draw_plain(canvas, describe_font(24, L"DejaVu Sans", FW_NORMAL, false, true), kLine, 4, 4);
    FontScope scope(canvas.dc(), regular);
    const SIZE extent = extent_of(canvas.dc(), kLine);
    // One row below the baseline is solid across the whole extent.
    bool solid_row = false;
    // Rows are searched from 4 above the bottom of the plain ink to the bottom of the cell, for
    // one that is 0x00FFFFFF at every column of the extent.
    for (int y = plain_ink.bottom - 4; y < 4 + extent.cy && !solid_row; ++y) {
        bool all = true;
        for (int x = 4; x < 4 + extent.cx; ++x) all = all && canvas.at(x, y) == 0x00FFFFFFu;
        solid_row = all;
    }
    EXPECT_TRUE(solid_row);
}

TEST(TextOut, SyntheticStylesApplyToFontsWithoutThem) {
    // The CJK font has no bold or italic face: both are made from its outlines.
    Canvas canvas(200, 60);
    const std::wstring text = L"中文字";
    draw_plain(canvas, describe_font(32, L"WenQuanYi Micro Hei"), text, 2, 2);
    const InkBox regular = ink_of(canvas, 0);
    const std::vector<uint32_t> upright = canvas.snapshot();
    // Each style is drawn at the same place as the regular line: bold must add ink pixels and
    // italic must change the snapshot.
    draw_plain(canvas, describe_font(32, L"WenQuanYi Micro Hei", FW_BOLD), text, 2, 2);
    EXPECT_GT(ink_of(canvas, 0).count, regular.count);
    draw_plain(canvas, describe_font(32, L"WenQuanYi Micro Hei", FW_NORMAL, true), text, 2, 2);
    EXPECT_NE(canvas.snapshot(), upright);
}

TEST(TextOut, CjkTextDrawsDistinctGlyphsThroughFallback) {
    // DejaVu Sans has no CJK glyphs: fontconfig's fallback must find a font that has them.
    Canvas canvas(120, 50);
    const LOGFONTW font = describe_font(32, L"DejaVu Sans");
    // Each character is drawn alone at the same place; the ink of 中 must cover over 40 pixels, and
    // 文 must draw differently.
    draw_plain(canvas, font, L"中", 4, 4);
    const std::vector<uint32_t> middle = canvas.snapshot();
    const InkBox ink = ink_of(canvas, 0);
    draw_plain(canvas, font, L"文", 4, 4);
    EXPECT_FALSE(ink.empty());
    EXPECT_GT(ink.count, 40);
    EXPECT_NE(canvas.snapshot(), middle);
    // Had 中 come out as the replacement glyph, drawing U+FFFD would give the same snapshot.
    draw_plain(canvas, font, L"\uFFFD", 4, 4);
    EXPECT_NE(canvas.snapshot(), middle) << "not the replacement glyph";
}

TEST(TextOut, AFaceNameNoFontHasFallsBackToTheDefaultFamily) {
    Canvas canvas(240, 40);
    draw_plain(canvas, describe_font(20, L"DejaVu Sans"), kLine, 2, 2);
    const std::vector<uint32_t> expected = canvas.snapshot();
    // An unknown face and an empty face name must both draw exactly what DejaVu Sans drew; the
    // label prints 0 for the empty name.
    for (const wchar_t* face : {L"No Such Face Anywhere", L""}) {
        draw_plain(canvas, describe_font(20, face), kLine, 2, 2);
        EXPECT_EQ(canvas.snapshot(), expected) << "face " << static_cast<int>(face[0]);
    }
}

TEST(TextOut, StaysInsideTheClipRegionAndFollowsTheViewportOrigin) {
    Canvas reference(200, 80);
    const LOGFONTW font = describe_font(30, L"DejaVu Sans");
    draw_plain(reference, font, L"Clipped", 30, 20);
    Canvas canvas(200, 80);
    // Viewport origin (20, 10) puts logical (10, 10) at device (30, 20), where the reference drew
    // the same word with no origin; the clip rectangle is in device pixels.
    SetViewportOrgEx(canvas.dc(), 20, 10, nullptr);
    HRGN region = CreateRectRgn(40, 25, 120, 45);
    SelectClipRgn(canvas.dc(), region);
    DeleteObject(region);
    draw_plain(canvas, font, L"Clipped", 10, 10);
    int inside = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 200; ++x) {
            const bool clipped_in = x >= 40 && x < 120 && y >= 25 && y < 45;
            // Inside the clip every pixel must equal the reference, outside every pixel stays 0;
            // the count makes sure some ink fell inside.
            ASSERT_EQ(canvas.at(x, y), clipped_in ? reference.at(x, y) : 0u) << x << "," << y;
            inside += clipped_in && canvas.at(x, y) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 0);
}

TEST(TextOut, TextFarOffTheSurfaceDrawsNothing) {
    Canvas canvas(50, 50);
    // Positions far off the left, far below near the top of int, and near the most negative int;
    // each must leave all 2500 pixels 0.
    for (const POINT at : {POINT{-100000, 10}, POINT{10, 2147483000}, POINT{-2147483647, -5}}) {
        draw_plain(canvas, describe_font(20, L"DejaVu Sans"), kLine, at.x, at.y);
        EXPECT_EQ(canvas.count(0), 50 * 50);
    }
}

TEST(TextOut, BadArgumentsAreRefused) {
    Canvas canvas(10, 10);
    SIZE size;
    TEXTMETRICW metrics;
    // A null dc, a negative count and a null string with a count of 3 are refused; the last error
    // is read after the third.
    EXPECT_FALSE(TextOutW(nullptr, 0, 0, L"a", 1));
    EXPECT_FALSE(TextOutW(canvas.dc(), 0, 0, L"a", -1));
    EXPECT_FALSE(TextOutW(canvas.dc(), 0, 0, nullptr, 3));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(TextOutW(canvas.dc(), 0, 0, nullptr, 0));
    // Null output pointers and null dcs are refused by the measures, SetTextAlign gives GDI_ERROR,
    // and CreateFontIndirectW returns null for a null description.
    EXPECT_FALSE(GetTextExtentPoint32W(canvas.dc(), L"a", 1, nullptr));
    EXPECT_FALSE(GetTextExtentPoint32W(nullptr, L"a", 1, &size));
    EXPECT_FALSE(GetTextMetricsW(canvas.dc(), nullptr));
    EXPECT_FALSE(GetTextMetricsW(nullptr, &metrics));
    EXPECT_EQ(SetTextAlign(nullptr, TA_CENTER), GDI_ERROR);
    EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
}

TEST(TextOut, TheStockFontDrawsAtTheDefaultHeight) {
    Canvas canvas(100, 30);
    // No font has been selected, so this reads the metrics of the dc's default font.
    EXPECT_EQ(metrics_of(canvas.dc()).tmHeight, 16);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), 0x00FFFFFF);
    ASSERT_TRUE(TextOutW(canvas.dc(), 0, 0, L"Stock", 5));
    EXPECT_FALSE(ink_of(canvas, 0).empty());
}

TEST(TextOut, ThreadsDrawingWithManyFontsAtOnceGetTheirOwnPixels) {
    // Each thread draws the same line again and again with fonts of its own sizes, which keeps
    // the shared caches busy; every drawing must match the first one.
    auto worker = [](int base, bool* same) {
        Canvas canvas(200, 60);
        std::vector<uint32_t> first[3];
        *same = true;
        for (int round = 0; round < 150; ++round) {
            const int n = round % 3;
            draw_plain(canvas, describe_font(base + n * 7, L"DejaVu Sans"), L"Threads 中", 1, 1);
            if (round < 3) {
                first[n] = canvas.snapshot();
            } else if (canvas.snapshot() != first[n]) {
                *same = false;
            }
        }
    };
    // Each thread writes only its own flag, which it sets true first and turns false on any
    // mismatch.
    bool same[2] = {false, false};
    std::thread a(worker, 12, &same[0]);
    std::thread b(worker, 15, &same[1]);
    a.join();
    b.join();
    EXPECT_TRUE(same[0]);
    EXPECT_TRUE(same[1]);
}

}  // namespace
}  // namespace texttest
