// The public text calls: anchors, colours and background, styles, UTF-8 with bad sequences,
// viewports, the image argument rule and the failure codes.
#include <cstring>
#include <string>
#include <vector>

#include "tests/runtime/image/graph_fixture.h"
#include "tests/support/ink_box.h"
#include "tests/support/wine.h"

namespace texttest {
namespace {

using imagetest::at;
using imagetest::GraphFixture;
using imagetest::pixelsof;
using Text = GraphFixture;

// Returns the bounding box and count of the pixels in img that differ from background; the anchor,
// colour and page checks below read where text landed from it.
testsupport::InkBox inkof(const IMAGE* img, uint32_t background) {
    return testsupport::ink_box(img->pixels, img->width, img->height, background);
}

// A fresh image with a white transparent line of text drawn by draw.
std::vector<uint32_t> drawn(int width, int height, const std::function<void(PIMAGE)>& draw) {
    // Each call makes and frees its own image, so two calls that draw the same thing return equal
    // vectors; the comparisons between styles, faces and UTF-8 forms rely on this. draw runs after
    // the colour and the transparent background are set, so it only needs to choose a font and
    // draw.
    PIMAGE img = newimage(width, height);
    settextcolor(0xFFFFFFFF, img);
    settextbackground(false, img);
    draw(img);
    std::vector<uint32_t> pixels = pixelsof(img);
    freeimage(img);
    return pixels;
}

TEST_F(Text, InkStaysInsideTheMeasuredBoxForEveryAnchor) {
    const char* line = "Anchored text 42";
    struct Case {
        int h, v;
        int left_share;  // of the width, in halves, left of x
        int top_part;    // 0: y is the top, 1: the middle, 2: the bottom, 3: the baseline
    };
    const Case cases[] = {
        {TEXT_LEFT, TEXT_TOP, 0, 0},
        {TEXT_CENTER, TEXT_TOP, 1, 0},
        {TEXT_RIGHT, TEXT_TOP, 2, 0},
        {TEXT_LEFT, TEXT_MIDDLE, 0, 1},
        {TEXT_CENTER, TEXT_MIDDLE, 1, 1},
        {TEXT_RIGHT, TEXT_BOTTOM, 2, 2},
        {TEXT_LEFT, TEXT_BOTTOM, 0, 2},
        {TEXT_CENTER, TEXT_BASELINE, 1, 3},
        {7, 9, 0, 0},  // out of range: left and top
    };
    PIMAGE img = newimage(400, 120);
    ASSERT_EQ(settextfont(24, "DejaVu Sans", 0, img), 0);
    settextbackground(false, img);
    settextcolor(0xFFFFFFFF, img);
    const int width = textwidth(line, img);
    const int height = textheight(line, img);
    EXPECT_EQ(height, 24);
    EXPECT_GT(width, 100);
    testsupport::InkBox previous;
    for (const Case& c : cases) {
        // Cleared for every case so the ink box comes from this anchor's drawing alone.
        clearimage(img);
        settextanchor(c.h, c.v, img);
        ASSERT_EQ(drawtext(200, 60, line, img), 0);
        const testsupport::InkBox ink = inkof(img, 0);
        // left_share counts half widths to the left of x: with a width of 180, the centre anchor
        // gives 200 - 90 = 110 and the right anchor gives 200 - 180 = 20.
        const int left = 200 - c.left_share * width / 2;
        SCOPED_TRACE(testing::Message() << "anchor " << c.h << "," << c.v);
        ASSERT_GT(ink.count, 0);
        EXPECT_GE(ink.left, left);
        EXPECT_LE(ink.right, left + width);
        // The ink must also fill at least nine tenths of the measured width, so a measurement that
        // is far too wide fails here, not just one that is too narrow.
        EXPECT_GT(ink.right - ink.left, width * 9 / 10);
        // The top of the line for each top_part at x, y = 200, 60 and a height of 24: 60 for top,
        // 48 for middle and 36 for bottom.
        const int tops[] = {60, 60 - height / 2, 60 - height, 60 - height};
        if (c.top_part < 3) {
            EXPECT_GE(ink.top, tops[c.top_part]);
            EXPECT_LE(ink.bottom, tops[c.top_part] + height);
        } else {
            // Baseline: the capitals end on it, the descender-free line sits just above y.
            EXPECT_LE(ink.bottom, 60 + 1);
            EXPECT_GE(ink.bottom, 60 - 1);
        }
        // previous is the right/top case just before this one in cases. The vertical place does
        // not depend on the horizontal anchor, so the tops differ by exactly half a line, 12
        // pixels at height 24. Reordering cases breaks this check.
        if (c.h == TEXT_LEFT && c.v == TEXT_MIDDLE) {
            EXPECT_EQ(ink.top, previous.top - height / 2) << "middle is half a line above top";
        }
        previous = ink;
    }
    freeimage(img);
}

TEST_F(Text, DefaultAnchorIsTopLeftAndOpaqueBackgroundUsesTheBackColour) {
    PIMAGE img = newimage(200, 40);
    settextfont(20, nullptr, 0, img);
    // The page is cleared to 0x00102030 first so every pixel outside the text cell keeps that
    // value.
    setbackcolor(0x00102030, img);
    clearimage(img);
    setpencolor(0xFF00FF00, img);  // the pen colour is the text colour until settextcolor
    // The raw back colour is changed without clearing the page, so only the opaque text cell can
    // take it. The loop below requires every pixel of the width by 20 cell at the origin to differ
    // from the page colour, and every pixel outside it to match.
    setbackcolorraw(0x00ABCDEF, img);
    ASSERT_EQ(drawtext(0, 0, "Opaque", img), 0);
    const int width = textwidth("Opaque", img);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            const bool cell = x < width && y < 20;
            if (!cell) {
                ASSERT_EQ(at(img, x, y), 0x00102030u) << x << "," << y;
            }
            if (cell) {
                ASSERT_NE(at(img, x, y), 0x00102030u) << x << "," << y;
            }
        }
    }
    EXPECT_GT(inkof(img, 0x00ABCDEF).count, 0);
    std::vector<uint32_t> pixels = pixelsof(img);
    // imagetest::drawnword gives the stored word the test expects for that colour; at least one
    // glyph pixel must carry the pen colour, because no text colour has been set yet.
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), imagetest::drawnword(0xFF00FF00u)), 0);
    // Second pass: a half-transparent text colour and no background. The raw back colour is set
    // again just before drawing, and no pixel may take it.
    settextcolor(0x80123456, img);
    settextbackground(false, img);
    setbackcolorraw(0x00102030, img);
    clearimage(img);
    setbackcolorraw(0x00ABCDEF, img);
    ASSERT_EQ(drawtext(0, 0, "Opaque", img), 0);
    pixels = pixelsof(img);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x00ABCDEFu), 0);
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), imagetest::drawnword(0x80123456u)), 0);
    freeimage(img);
}

TEST_F(Text, StylesChangeTheInk) {
    auto styled = [](int flags) {
        return drawn(300, 50, [flags](PIMAGE img) {
            ASSERT_EQ(settextfont(28, "DejaVu Sans", flags, img), 0);
            drawtext(2, 2, "Styled text", img);
        });
    };
    const auto count = [](const std::vector<uint32_t>& p) {
        return std::count_if(p.begin(), p.end(), [](uint32_t w) { return w != 0; });
    };
    const std::vector<uint32_t> plain = styled(0);
    // Bold has to add more than a tenth more lit pixels than plain text. Italic only has to change
    // the picture, since slanting need not change the pixel count.
    EXPECT_GT(count(styled(TEXT_BOLD)), count(plain) * 11 / 10);
    EXPECT_NE(styled(TEXT_ITALIC), plain);
    EXPECT_GT(count(styled(TEXT_UNDERLINE)), count(plain));
    // The three flags together must draw differently from bold alone, so italic and underline
    // still take effect on a bold font.
    EXPECT_NE(styled(TEXT_BOLD | TEXT_ITALIC | TEXT_UNDERLINE), styled(TEXT_BOLD));
}

TEST_F(Text, CjkAndMissingFacesDrawInk) {
    SKIP_UNDER_WINE(
        "the face a missing font falls back to is our layer's choice; Windows' font "
        "mapper picks another");
    const auto cjk = drawn(200, 50, [](PIMAGE img) {
        settextfont(32, "DejaVu Sans", 0, img);
        drawtext(2, 2, "中文字", img);
    });
    const auto replacement = drawn(200, 50, [](PIMAGE img) {
        settextfont(32, "DejaVu Sans", 0, img);
        // Each three-byte group is the UTF-8 form of U+FFFD, the replacement character. The CJK
        // line must differ from it, so the CJK glyphs are really drawn and not replaced.
        drawtext(2, 2, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", img);
    });
    EXPECT_NE(cjk, std::vector<uint32_t>(cjk.size(), 0));
    EXPECT_NE(cjk, replacement);
    const auto missing = drawn(200, 50, [](PIMAGE img) {
        settextfont(32, "Nonexistent Face 1234", 0, img);
        drawtext(2, 2, "Fallback", img);
    });
    const auto fallback = drawn(200, 50, [](PIMAGE img) {
        settextfont(32, "DejaVu Sans", 0, img);
        drawtext(2, 2, "Fallback", img);
    });
    // An unknown face must draw exactly what DejaVu Sans draws, pixel for pixel.
    EXPECT_EQ(missing, fallback);
    EXPECT_NE(missing, std::vector<uint32_t>(missing.size(), 0));
}

TEST_F(Text, IllFormedUtf8DrawsReplacementCharactersAndReadsNoFurther) {
    SKIP_UNDER_WINE(
        "Wine's MultiByteToWideChar drops UTF-8 that ends on a lead byte; Windows "
        "documents U+FFFD for each invalid sequence when no error is asked for");
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring wide;
    };
    const Case cases[] = {
        {"ends mid-sequence", "ab\xE4\xB8", L"ab\uFFFD"},
        {"truncated then text", "\xE4\xB8x", L"\uFFFDx"},
        {"overlong", "\xC0\xAFz", L"\uFFFD\uFFFDz"},
        {"lone continuation", "q\x80", L"q\uFFFD"},
        {"ends on a lead byte", "\xF0", L"\uFFFD"},
    };
    for (const Case& c : cases) {
        // Exactly the string and its null on the heap: a read past it is an address error.
        std::vector<char> bytes(c.bytes.begin(), c.bytes.end());
        bytes.push_back('\0');
        const auto narrow = drawn(120, 30, [&](PIMAGE img) {
            settextfont(20, "DejaVu Sans", 0, img);
            // The narrow string is measured against the wide string that has one U+FFFD for each
            // bad sequence. The overlong case must give two, one for each of its bytes, and then
            // z.
            EXPECT_EQ(textwidth(bytes.data(), img), textwidth(c.wide.c_str(), img)) << c.name;
            EXPECT_EQ(drawtext(1, 1, bytes.data(), img), 0);
        });
        const auto wide = drawn(120, 30, [&](PIMAGE img) {
            settextfont(20, "DejaVu Sans", 0, img);
            drawtext(1, 1, c.wide.c_str(), img);
        });
        // Drawing the bad bytes must give the same pixels as drawing the wide form, and some ink,
        // so each case is drawn and not dropped.
        EXPECT_EQ(narrow, wide) << c.name;
        EXPECT_NE(narrow, std::vector<uint32_t>(narrow.size(), 0)) << c.name;
    }
}

TEST_F(Text, TheViewportMovesAndClipsText) {
    const auto whole = drawn(200, 60, [](PIMAGE img) {
        settextfont(30, "DejaVu Sans", 0, img);
        drawtext(50, 15, "Viewport", img);
    });
    PIMAGE img = newimage(200, 60);
    settextfont(30, "DejaVu Sans", 0, img);
    settextcolor(0xFFFFFFFF, img);
    settextbackground(false, img);
    // Text drawn at (10, 5) inside a viewport whose origin is (40, 10) must land at (50, 15) on
    // the image, where whole drew it. Pixels outside the view must stay zero because of the clip
    // flag.
    setviewrect(40, 10, 120, 40, 1, img);
    drawtext(10, 5, "Viewport", img);
    int inside = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            const bool in_view = x >= 40 && x < 120 && y >= 10 && y < 40;
            ASSERT_EQ(at(img, x, y), in_view ? whole[y * 200 + x] : 0u) << x << "," << y;
            // Counts lit pixels inside the view, so a viewport that dropped all the text cannot
            // pass as a correct clip.
            inside += in_view && at(img, x, y) != 0;
        }
    }
    EXPECT_GT(inside, 0);
    freeimage(img);
}

TEST_F(Text, SameBothWaysOfTheFastPathSwitch) {
    imagetest::expectsamebothways(220, 50, [](PIMAGE img) {
        // An italic serif face with alpha 0x7F gives partly covered, half-transparent pixels, the
        // case where the two sides of the switch could differ.
        settextfont(26, "DejaVu Serif", TEXT_ITALIC, img);
        settextcolor(0x7FC08040, img);
        settextbackground(false, img);
        drawtext(3, 3, "Blend: fast & slow", img);
    });
}

TEST_F(Text, DrawingOnTheDefaultTargetLowersTheMarkAndMeasuringKeepsIt) {
    EXPECT_EQ(textwidth("abc"), textwidth(L"abc"));
    // Before any settextfont on the default target the line is 16 high; after it, 18.
    EXPECT_EQ(textheight("abc"), 16);
    EXPECT_EQ(settextfont(18, "DejaVu Sans"), 0);
    EXPECT_EQ(settextcolor(0xFFFFFF), 0);
    EXPECT_EQ(settextbackground(true), 0);
    // Measuring and setting the font, colour and background have all run, and the mark is still at
    // 255; only drawtext lowers it.
    EXPECT_EQ(mark(), 255);
    EXPECT_EQ(textheight(L"abc"), 18);
    EXPECT_EQ(drawtext(5, 5, "mark"), 0);
    EXPECT_LT(mark(), 255);
    EXPECT_GT(inkof(page(0), 0).count, 0);
}

TEST_F(Text, FailuresAreCodes) {
    PIMAGE img = newimage(10, 10);
    const char* no_text = nullptr;
    const wchar_t* no_wide = nullptr;
    EXPECT_EQ(drawtext(0, 0, no_text, img), TEXT_BAD_ARGUMENT);
    EXPECT_EQ(drawtext(0, 0, no_wide, img), TEXT_BAD_ARGUMENT);
    EXPECT_EQ(textwidth(no_text, img), TEXT_BAD_ARGUMENT);
    EXPECT_EQ(textheight(no_wide, img), TEXT_BAD_ARGUMENT);
    // Size 0, size 5000 and style flag 64 are refused, while sizes 1 to 39 with flags 0 to 7 are
    // accepted below.
    EXPECT_EQ(settextfont(0, "DejaVu Sans", 0, img), TEXT_BAD_ARGUMENT);
    EXPECT_EQ(settextfont(5000, "DejaVu Sans", 0, img), TEXT_BAD_ARGUMENT);
    EXPECT_EQ(settextfont(12, "DejaVu Sans", 64, img), TEXT_BAD_ARGUMENT);
    // A page never created names no image.
    const auto missing_page = reinterpret_cast<PIMAGE>(3);
    EXPECT_EQ(drawtext(0, 0, "x", missing_page), TEXT_NO_IMAGE);
    EXPECT_EQ(textwidth("x", missing_page), TEXT_NO_IMAGE);
    EXPECT_EQ(settextfont(12, nullptr, 0, missing_page), TEXT_NO_IMAGE);
    EXPECT_EQ(settextcolor(0, missing_page), TEXT_NO_IMAGE);
    EXPECT_EQ(settextbackground(true, missing_page), TEXT_NO_IMAGE);
    // An empty string draws nothing and measures zero wide.
    EXPECT_EQ(drawtext(0, 0, "", img), 0);
    EXPECT_EQ(textwidth("", img), 0);
    // Fonts replaced again and again are freed with the image (the leak check sees it).
    for (int i = 1; i < 40; ++i) EXPECT_EQ(settextfont(i, "DejaVu Sans", i % 8, img), 0);
    freeimage(img);
}

}  // namespace
}  // namespace texttest
