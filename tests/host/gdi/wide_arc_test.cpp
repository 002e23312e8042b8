// Wide arcs, pies, chords and ellipses: the row spans of the fast path give the pixels the
// reference measures one by one, for solid and dashed pens of every cap, round and flat boxes,
// clips and origins; and the fast path measures a few pixels per row, not every covered one.
#include <algorithm>
#include <random>
#include <vector>

#include "host/gdi/arc_geometry.h"
#include "host/gdi/arc_rasterisers.h"
#include "tests/host/gdi/gdi_test_support.h"
#include "tests/support/fast_paths.h"

namespace {

using gditest::Canvas;
using gditest::random_between;
using gditest::Selected;

// When inside_frame is set, create ignores cap and dashes.
struct WidePen {
    DWORD cap;
    int width;
    std::vector<DWORD> dashes;  // empty: solid
    bool inside_frame = false;
};

// Inside-frame pens go through CreatePenIndirect with only a width and colour; every other pen is
// geometric, and PS_USERSTYLE is used only when dashes are given.
HPEN create(const WidePen& pen) {
    const LOGBRUSH brush = {BS_SOLID, RGB(255, 0, 0), 0};
    if (pen.inside_frame) {
        const LOGPEN description = {PS_INSIDEFRAME, {pen.width, 0}, RGB(255, 0, 0)};
        return CreatePenIndirect(&description);
    }
    const DWORD kind = pen.dashes.empty() ? PS_SOLID : PS_USERSTYLE;
    return ExtCreatePen(PS_GEOMETRIC | pen.cap | kind, static_cast<DWORD>(pen.width), &brush,
                        static_cast<DWORD>(pen.dashes.size()),
                        pen.dashes.empty() ? nullptr : pen.dashes.data());
}

enum class Figure { arc, pie, chord, ellipse };

struct Case {
    Figure figure;
    RECT box;
    POINT start;
    POINT end;
    WidePen pen;
    // A clip counts as empty when right is not past left, as checked in draw.
    RECT clip;  // empty: none
};

// Each call draws on a fresh 120 x 100 canvas, so both runs start from the same pixels.
std::vector<uint32_t> draw(const Case& c) {
    Canvas canvas(120, 100);
    Selected pen(canvas.dc(), create(c.pen));
    const LOGBRUSH hollow = {BS_NULL, 0, 0};
    // The null brush leaves pie and chord interiors unfilled, so only pen pixels are compared.
    Selected brush(canvas.dc(), CreateBrushIndirect(&hollow));
    if (c.clip.right > c.clip.left) {
        HRGN region = CreateRectRgn(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        SelectClipRgn(canvas.dc(), region);
        // SelectClipRgn keeps its own copy of the region, so deleting the handle at once does not
        // lift the clip.
        DeleteObject(region);
    }
    const RECT& b = c.box;
    switch (c.figure) {
        case Figure::arc:
            Arc(canvas.dc(), b.left, b.top, b.right, b.bottom, c.start.x, c.start.y, c.end.x,
                c.end.y);
            break;
        case Figure::pie:
            Pie(canvas.dc(), b.left, b.top, b.right, b.bottom, c.start.x, c.start.y, c.end.x,
                c.end.y);
            break;
        case Figure::chord:
            Chord(canvas.dc(), b.left, b.top, b.right, b.bottom, c.start.x, c.start.y, c.end.x,
                  c.end.y);
            break;
        case Figure::ellipse:
            Ellipse(canvas.dc(), b.left, b.top, b.right, b.bottom);
            break;
    }
    return canvas.snapshot();
}

void expect_same_both_ways(const Case& c, const std::string& name) {
    // The number of differing pixels goes into the failure, and the loop takes the reference to be
    // as long as the fast result.
    const auto results = testsupport::both_ways([&c] { return draw(c); });
    int differing = 0;
    for (size_t i = 0; i < results.fast.size(); ++i)
        differing += results.fast[i] != results.reference[i] ? 1 : 0;
    EXPECT_EQ(differing, 0) << name;
}

TEST(WideArcs, TableOfShapesGivesTheSamePixelsBothWays) {
    const DWORD round = PS_ENDCAP_ROUND;
    const DWORD square = PS_ENDCAP_SQUARE;
    const DWORD flat = PS_ENDCAP_FLAT;
    const RECT none = {0, 0, 0, 0};
    // Here "segment ellipse" is one pixel tall, "arc dashed flat" has equal start and end, and
    // "huge pen" is far wider than the canvas.
    const struct {
        const char* name;
        Case shape;
    } cases[] = {
        {"circle solid", {Figure::ellipse, {10, 10, 90, 90}, {}, {}, {flat, 9, {}}, none}},
        {"circle wider than it", {Figure::ellipse, {40, 30, 60, 50}, {}, {}, {flat, 50, {}}, none}},
        {"flat ellipse", {Figure::ellipse, {5, 40, 115, 52}, {}, {}, {flat, 7, {}}, none}},
        {"tall ellipse", {Figure::ellipse, {50, 2, 62, 98}, {}, {}, {flat, 12, {}}, none}},
        {"segment ellipse", {Figure::ellipse, {10, 50, 110, 51}, {}, {}, {round, 6, {}}, none}},
        {"inside frame", {Figure::ellipse, {10, 10, 100, 70}, {}, {}, {0, 11, {}, true}, none}},
        {"clipped",
         {Figure::ellipse, {-30, -20, 150, 130}, {}, {}, {flat, 40, {}}, {13, 7, 71, 64}}},
        {"arc flat", {Figure::arc, {10, 10, 110, 80}, {100, 0}, {0, 90}, {flat, 15, {}}, none}},
        {"arc square", {Figure::arc, {20, 5, 100, 95}, {0, 0}, {120, 70}, {square, 13, {}}, none}},
        {"arc round", {Figure::arc, {20, 30, 100, 60}, {0, 45}, {3, 45}, {round, 8, {}}, none}},
        {"arc dashed flat",
         {Figure::arc, {10, 10, 110, 90}, {60, 0}, {60, 0}, {flat, 10, {5, 3}}, none}},
        {"arc dashed square",
         {Figure::arc, {10, 20, 110, 80}, {0, 0}, {119, 0}, {square, 9, {1, 4, 2, 6}}, none}},
        {"arc dots round",
         {Figure::arc, {30, 10, 90, 90}, {60, 99}, {0, 50}, {round, 6, {1, 1}}, none}},
        {"arc dashed tall",
         {Figure::arc, {45, 0, 75, 100}, {60, 99}, {119, 50}, {flat, 21, {3, 2}}, none}},
        {"pie", {Figure::pie, {10, 10, 110, 90}, {110, 30}, {20, 90}, {flat, 14, {}}, none}},
        {"pie dashed clipped",
         {Figure::pie, {0, 0, 120, 100}, {120, 0}, {0, 100}, {flat, 17, {4, 4}}, {20, 20, 90, 80}}},
        {"chord", {Figure::chord, {15, 25, 105, 75}, {0, 0}, {120, 100}, {square, 9, {}}, none}},
        {"huge pen", {Figure::arc, {40, 40, 80, 60}, {0, 0}, {60, 100}, {flat, 400, {}}, none}},
    };
    for (const auto& c : cases) expect_same_both_ways(c.shape, c.name);
}

TEST(WideArcs, RandomShapesGiveTheSamePixelsBothWays) {
    // The fixed seed makes the 300 random cases the same on every run.
    std::mt19937 random(11);
    const DWORD caps[] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
    for (int i = 0; i < 300; ++i) {
        auto at = [&](int low, int high) { return random_between(random, low, high); };
        Case c;
        c.figure = static_cast<Figure>(at(0, 3));
        // Either corner may come first, so boxes can be flipped or have zero size.
        c.box = {at(-40, 100), at(-40, 90), at(0, 160), at(0, 140)};
        c.start = {at(-20, 140), at(-20, 120)};
        c.end = {at(-20, 140), at(-20, 120)};
        c.pen.cap = caps[at(0, 2)];
        // One pen in four is wide (20 to 90); the others are 2 to 16.
        c.pen.width = at(0, 3) == 0 ? at(20, 90) : at(2, 16);
        if (at(0, 1) == 1) {
            for (int k = at(1, 4); k > 0; --k) c.pen.dashes.push_back(static_cast<DWORD>(at(0, 9)));
            // Only the first dash is made nonzero; later dashes and gaps may still be zero.
            if (c.pen.dashes[0] == 0) c.pen.dashes[0] = 1;
        }
        c.pen.inside_frame = at(0, 9) == 0;
        c.clip =
            at(0, 1) == 1 ? RECT{at(0, 60), at(0, 50), at(30, 120), at(30, 100)} : RECT{0, 0, 0, 0};
        expect_same_both_ways(c, "random case " + std::to_string(i));
    }
}

// A 1024 x 256 bitmap across the band of a circle of radius 1100 drawn with a 600-pixel pen:
// each row holds a few hundred covered pixels and no more than a dozen ends of drawn stretches.
TEST(WideArcs, FastPathMeasuresAFewPixelsPerRowNotEachCoveredOne) {
    constexpr int kWidth = 1024;
    constexpr int kHeight = 256;
    // The fast path is switched on here because draw_wide_arc is called directly rather than
    // through both_ways.
    const testsupport::ScopedFastPaths fast(true);
    const struct {
        const char* name;
        std::vector<uint32_t> dashes;
        POINT start;
        POINT end;
    } cases[] = {
        {"whole circle", {}, {400, 128}, {400, 128}},
        {"arc starting in the bitmap", {}, {400, 233}, {-800, -1000}},
        {"dashed circle", {60, 40}, {400, 128}, {400, 128}},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight, 0);
        const host::gdi::Surface surface{pixels.data(), kWidth, kWidth, kHeight};
        // The plotter writes the value 1, so counting 1s on the zeroed bitmap gives the covered
        // pixels.
        const host::gdi::PenPlotter plotter{surface, surface.bounds(), 1};
        host::gdi::Pen pen;
        pen.width = 600;
        pen.cap = host::gdi::Cap::flat;
        pen.dashes = c.dashes;
        const host::gdi::Box box{-1900, -972, 301, 1229};  // centre (-800, 128), radius 1100
        const auto arc = host::gdi::make_arc_geometry(box, c.start.x, c.start.y, c.end.x, c.end.y);
        // The value returned is the count of measured pixels that the bounds below are checked
        // against.
        const uint64_t measured = host::gdi::draw_wide_arc(arc, pen, plotter);
        const auto covered = static_cast<uint64_t>(std::count(pixels.begin(), pixels.end(), 1u));
        EXPECT_GT(covered, uint64_t{kWidth} * kHeight / 3) << c.name;
        // With 256 rows, this allows fewer than 100 measurements per row.
        EXPECT_LT(measured, uint64_t{100} * kHeight) << c.name;
        // Measuring less than a fifth of the covered pixels shows that whole spans are filled
        // without measuring each pixel.
        EXPECT_LT(measured * 5, covered) << c.name;
    }
}

}  // namespace
