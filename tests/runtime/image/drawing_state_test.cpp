// Drawing state: colour words as GDI receives them, pen and brush, background replacement, and
// the viewport with its origin and clipping.
#include "runtime/image/pen_dashes.h"
#include "tests/runtime/image/graph_fixture.h"

namespace imagetest {
namespace {

using DrawingState = GraphFixture;

TEST_F(DrawingState, ColourWordsReachGdiWithRedAndBlueSwapped) {
    struct Case {
        uint32_t word;
        COLORREF colorref;
    };
    // 0x00FF8040 becomes 0x004080FF: the lowest and third bytes trade places, while the middle and
    // top bytes stay.
    const Case cases[] = {{0x00FF8040, 0x004080FF},
                          {0x80123456, 0x80563412},
                          {0, 0},
                          {0x00A8A8A8, 0x00A8A8A8},
                          {0xFF0000FF, 0xFFFF0000}};
    // The system's GDI would read the top byte as palette flags: it gets the colour alone.
    auto given = [](COLORREF colorref) {
#ifdef _WIN32
        return colorref & 0x00FFFFFFu;
#else
        return colorref;
#endif
    };
    PIMAGE img = newimage(4, 4);
    for (const Case& c : cases) {
        setpencolor(c.word, img);
        setbackcolorraw(c.word, img);
        // The image keeps the word as given, top byte included. Only GDI receives the swapped
        // form.
        EXPECT_EQ(img->pen_color, c.word);
        EXPECT_EQ(img->back_color, c.word);
        EXPECT_EQ(GetTextColor(img->hdc), given(c.colorref)) << std::hex << c.word;
        EXPECT_EQ(GetBkColor(img->hdc), given(c.colorref)) << std::hex << c.word;
    }
    freeimage(img);
}

TEST_F(DrawingState, PenColourIsTheColourWordOfThePixelsDrawn) {
    PIMAGE img = newimage(40, 40);
    setpencolor(0x00FF8040, img);
    drawcircle(20, 20, 10, img);
    int drawn = 0;
    for (uint32_t word : pixelsof(img)) {
        if (word != 0) {
            // Drawn pixels hold the word exactly as given, not the swapped form.
            EXPECT_EQ(word, 0x00FF8040u);
            ++drawn;
        }
    }
    // The count guards against an empty image passing the loop above.
    EXPECT_GT(drawn, 40);
    freeimage(img);
}

TEST_F(DrawingState, PenStyleLeavesTheTextColourAndPenColourSetsIt) {
    PIMAGE img = newimage(4, 4);
    setpencolor(0x000102, img);
    setpenstyle(0, 0, 3, img);
    // Setting the pen style keeps the text colour from the earlier pen colour, swapped for GDI.
    EXPECT_EQ(GetTextColor(img->hdc), 0x020100u);
    EXPECT_EQ(img->pen_thickness, 3);
    EXPECT_EQ(img->pen_thickness_f, 3.0f);
    setpenstyle(7, 0xA5A5, 2, img);
    EXPECT_EQ(img->pen_pattern, 0xA5A5);
    EXPECT_EQ(img->pen_style, 7);
    setpencolor(0x0A0B0C, img);
    EXPECT_EQ(GetTextColor(img->hdc), 0x0C0B0Au);
    freeimage(img);
}

TEST_F(DrawingState, ThickPenDrawsAWiderRing) {
    PIMAGE thin = newimage(60, 60);
    PIMAGE thick = newimage(60, 60);
    setpenstyle(0, 0, 5, thick);
    drawcircle(30, 30, 20, thin);
    drawcircle(30, 30, 20, thick);
    auto count = [](PIMAGE img) {
        int n = 0;
        for (uint32_t word : pixelsof(img)) n += word != 0;
        return n;
    };
    // Without a thick pen, the ring would not reach three times the pixel count of the thin one.
    EXPECT_GT(count(thick), 3 * count(thin));
    freeimage(thin);
    freeimage(thick);
}

TEST(PenDashes, PatternsBecomeRunsStartingWithADash) {
    struct Case {
        uint16_t pattern;
        std::vector<DWORD> runs;
    };
    // The pattern is read as a cycle of 16 bits starting at a dash. In 0x8001, bits 15 and 0 join
    // into one dash of 2. In 0x0033, the pattern gives dashes of 2 and 2 with gaps of 2 and 10.
    const Case cases[] = {
        {0x00FF, {8, 8}},        {0xFF00, {8, 8}},
        {0x0F0F, {4, 4, 4, 4}},  {0x0001, {1, 15}},
        {0x8001, {2, 14}},       {0x7FFE, {14, 2}},
        {0x0033, {2, 2, 2, 10}}, {0x5555, std::vector<DWORD>(16, 1)},
    };
    for (const Case& c : cases) {
        const PenDashes dashes = pendashes(c.pattern);
        // Every patterned pen is a user-styled geometric pen with flat end caps.
        EXPECT_EQ(dashes.style & PS_STYLE_MASK, static_cast<DWORD>(PS_USERSTYLE));
        EXPECT_EQ(dashes.style & PS_TYPE_MASK, static_cast<DWORD>(PS_GEOMETRIC));
        EXPECT_EQ(dashes.style & PS_ENDCAP_MASK, static_cast<DWORD>(PS_ENDCAP_FLAT));
        EXPECT_EQ(std::vector<DWORD>(dashes.runs, dashes.runs + dashes.count), c.runs)
            << std::hex << c.pattern;
    }
}

TEST(PenDashes, PatternsWithoutChangeAreSolidOrDrawNothing) {
    EXPECT_EQ(pendashes(0xFFFF).style & PS_STYLE_MASK, static_cast<DWORD>(PS_SOLID));
    EXPECT_EQ(pendashes(0xFFFF).count, 0u);
    EXPECT_EQ(pendashes(0x0000).style & PS_STYLE_MASK, static_cast<DWORD>(PS_NULL));
    EXPECT_EQ(pendashes(0x0000).count, 0u);
}

TEST_F(DrawingState, UserStyledPenLeavesGapsAlongTheRing) {
    PIMAGE solid = newimage(120, 120);
    PIMAGE dashed = newimage(120, 120);
    setpenstyle(7, 0x00FF, 1, dashed);
    drawcircle(60, 60, 50, solid);
    drawcircle(60, 60, 50, dashed);
    int ring = 0;
    int dashes = 0;
    for (int i = 0; i < 120 * 120; ++i) {
        ring += solid->pixels[i] != 0;
        dashes += dashed->pixels[i] != 0;
        // The dashed ring may only mark pixels of the solid ring.
        EXPECT_TRUE(dashed->pixels[i] == 0 || solid->pixels[i] != 0) << i % 120 << "," << i / 120;
    }
    // Pattern 0x00FF is half on, so the dashes must fall between a quarter and three quarters of
    // the ring.
    EXPECT_GT(dashes, ring / 4);
    EXPECT_LT(dashes, ring * 3 / 4);

    PIMAGE nothing = newimage(120, 120);
    setpenstyle(7, 0, 1, nothing);
    drawcircle(60, 60, 50, nothing);
    EXPECT_EQ(pixelsof(nothing), std::vector<uint32_t>(120 * 120, 0u));
    freeimage(solid);
    freeimage(dashed);
    freeimage(nothing);
}

// What a brush paints over a block (PATCOPY), one predicate per kind of hatch.
TEST_F(DrawingState, BrushPatternsSelectSolidAndHatchedBrushes) {
    constexpr uint32_t kInk = 0x00102030;
    using Check = std::function<bool(PIMAGE)>;
    auto ink = [](PIMAGE img, int x, int y) { return at(img, x, y) == kInk; };
    auto all_ink = [&](PIMAGE img) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (!ink(img, x, y)) return false;
        return true;
    };
    auto some_ink = [&](PIMAGE img) {
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) n += ink(img, x, y);
        return n > 0 && n < 256;
    };
    // A hatch of lines along (step_x, step_y) has the same ink at each interior pixel and its
    // neighbour along the step. Interior positions from 1 to 14 keep that neighbour inside the
    // 16x16 image.
    auto invariant = [&](int step_x, int step_y) {
        return [=](PIMAGE img) {
            for (int y = 1; y < 15; ++y)
                for (int x = 1; x < 15; ++x)
                    if (ink(img, x, y) != ink(img, x + step_x, y + step_y)) return false;
            return some_ink(img);
        };
    };
    // A grid hatch has a full row and a full column of ink but is not solid.
    auto has_full_row_and_column = [&](PIMAGE img) {
        bool row = false, column = false;
        for (int i = 0; i < 16; ++i) {
            bool r = true, c = true;
            for (int j = 0; j < 16; ++j) {
                r = r && ink(img, j, i);
                c = c && ink(img, i, j);
            }
            row = row || r;
            column = column || c;
        }
        return row && column && !all_ink(img);
    };
    // A diagonal cross is not invariant along either diagonal, and every inked interior pixel
    // continues to ink down-right or up-right.
    auto both_diagonals = [&](PIMAGE img) {
        return some_ink(img) && !invariant(1, 1)(img) && !invariant(1, -1)(img) && [&] {
            for (int y = 1; y < 15; ++y)
                for (int x = 1; x < 15; ++x)
                    if (ink(img, x, y) && !ink(img, x + 1, y + 1) && !ink(img, x + 1, y - 1))
                        return false;
            return true;
        }();
    };
    const Check vertical = invariant(0, 1);
    const Check backward = invariant(1, -1);  // '/' lines
    const Check forward = invariant(1, 1);    // '\' lines
    struct Case {
        int pattern;
        Check check;
    };
    // Patterns -3, 12 and 40 fall outside the listed kinds and give a solid brush, as do 0 and 1.
    const Case cases[] = {{-3, all_ink},        {0, all_ink},  {1, all_ink},
                          {2, vertical},        {3, backward}, {4, backward},
                          {5, forward},         {6, forward},  {7, has_full_row_and_column},
                          {8, both_diagonals},  {9, vertical}, {10, both_diagonals},
                          {11, both_diagonals}, {12, all_ink}, {40, all_ink}};
    for (const Case& c : cases) {
        PIMAGE img = newimage(16, 16);
        setbrushstyle(c.pattern, kInk, img);
        EXPECT_EQ(img->fill_color, kInk);
        // PATCOPY with no source paints the selected brush over the whole 16x16 image.
        BitBlt(img->hdc, 0, 0, 16, 16, nullptr, 0, 0, PATCOPY);
        EXPECT_TRUE(c.check(img)) << "pattern " << c.pattern;
        freeimage(img);
    }
}

TEST_F(DrawingState, BackColourReplacesExactlyTheOldBackgroundWords) {
    for (bool fast : kFastSettings) {
        const testsupport::ScopedFastPaths fast_paths(fast);
        PIMAGE img = newimage(37, 5);
        // The two words differ only in the top byte, so replacement must compare whole words.
        fillwith(img, [](int x, int) { return x % 2 == 0 ? 0x00000000u : 0xFF000000u; });
        setbackcolorraw(0x00FFFFFF, img);
        // The raw setter changes the stored colour but leaves the pixels alone.
        EXPECT_EQ(at(img, 0, 0), 0u);
        EXPECT_EQ(at(img, 1, 0), 0xFF000000u);
        setbackcolorraw(0, img);
        // Only words equal to the old background, 0, become white. The words 0xFF000000 stay as
        // they are.
        setbackcolor(0x00FFFFFF, img);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 37; ++x) {
                EXPECT_EQ(at(img, x, y), x % 2 == 0 ? 0x00FFFFFFu : 0xFF000000u)
                    << x << "," << y << (fast ? " fast" : " reference");
            }
        }
        EXPECT_EQ(GetBkColor(img->hdc), 0x00FFFFFFu);
        freeimage(img);
    }
}

TEST_F(DrawingState, ViewRectIsClampedToTheImageOnly) {
    PIMAGE img = newimage(100, 80);
    // The left and top are clamped up to 0, and the right and bottom down to the image size.
    setviewrect(-5, -5, 10000, 10000, 1, img);
    EXPECT_EQ(img->view_left, 0);
    EXPECT_EQ(img->view_top, 0);
    EXPECT_EQ(img->view_right, 100);
    EXPECT_EQ(img->view_bottom, 80);
    // A right edge below the left is stored as given, not swapped.
    setviewrect(50, 40, 20, 10, 0, img);
    EXPECT_EQ(img->view_left, 50);
    EXPECT_EQ(img->view_right, 20);
    EXPECT_EQ(img->view_clip, 0);
    freeimage(img);
}

// Single pixels put through GDI at logical positions, with and without clipping.
TEST_F(DrawingState, ViewRectShiftsDrawingAndClipsWhenAsked) {
    struct Case {
        int clip;
        int x, y;
        bool lands;
    };
    // The viewport starts at (10,10) and is 40 wide, so logical 39 lands at 49 and 40 falls
    // outside when clipping. Without clipping, (60,60) lands at (70,70) and (-10,-10) at (0,0).
    const Case cases[] = {{0, 0, 0, true},     {1, 0, 0, true},   {0, 60, 60, true},
                          {1, 60, 60, false},  {1, 39, 39, true}, {1, 40, 0, false},
                          {0, -10, -10, true}, {1, -1, 0, false}};
    PIMAGE dot = newimage(1, 1);
    dot->pixels[0] = 0x00ABCDEF;
    for (bool fast : kFastSettings) {
        const testsupport::ScopedFastPaths fast_paths(fast);
        for (const Case& c : cases) {
            PIMAGE img = newimage(100, 100);
            setviewrect(10, 10, 50, 50, c.clip, img);
            dot->putimage(img, c.x, c.y, SRCCOPY);
            const uint32_t expected = c.lands ? 0x00ABCDEFu : 0u;
            EXPECT_EQ(at(img, c.x + 10, c.y + 10), expected)
                << c.x << "," << c.y << " clip " << c.clip << (fast ? " fast" : " reference");
            int drawn = 0;
            // Counting every non-zero word checks that the dot landed nowhere else.
            for (uint32_t word : pixelsof(img)) drawn += word != 0;
            EXPECT_EQ(drawn, c.lands ? 1 : 0);
            freeimage(img);
        }
    }
    freeimage(dot);
}

TEST_F(DrawingState, AnchorsAndOptionFlagAreStored) {
    PIMAGE img = newimage(2, 2);
    settextanchor(3, 4, img);
    setoptionflag(9, img);
    EXPECT_EQ(img->text_anchor_h, 3);
    EXPECT_EQ(img->text_anchor_v, 4);
    EXPECT_EQ(img->option_flag, 9);
    freeimage(img);
}

}  // namespace
}  // namespace imagetest
