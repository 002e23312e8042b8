// The fast paths of lines, shapes and fills against the reference: random figures with random
// pens, brushes, origins and clips give the same pixels both ways.
#include <random>

#include "tests/host/gdi/gdi_test_support.h"
#include "tests/support/fast_paths.h"

namespace {

using gditest::Canvas;
using gditest::random_between;

HGDIOBJ random_pen(std::mt19937& random) {
    // The mask keeps only the low 24 bits, giving a plain RGB COLORREF with a zero top byte.
    const COLORREF colour = static_cast<COLORREF>(random()) & 0xFFFFFF;
    const int kind = random_between(random, 0, 3);
    if (kind == 0) {
        const LOGPEN description = {PS_SOLID, {1, 0}, colour};
        return CreatePenIndirect(&description);
    }
    if (kind == 1) {
        // Styles 1 to 4 are the cosmetic dashed and dotted styles, PS_DASH through PS_DASHDOTDOT.
        const LOGPEN description = {
            static_cast<UINT>(random_between(random, 1, 4)), {1, 0}, colour};
        return CreatePenIndirect(&description);
    }
    const LOGBRUSH brush = {BS_SOLID, colour, 0};
    const DWORD caps[] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
    // The other kinds build a geometric pen, 2 to 9 pixels wide, with a random end cap; kind 2 is
    // solid and the rest dash-dot.
    const DWORD style =
        PS_GEOMETRIC | caps[random_between(random, 0, 2)] | (kind == 2 ? PS_SOLID : PS_DASHDOT);
    return ExtCreatePen(style, static_cast<DWORD>(random_between(random, 2, 9)), &brush, 0,
                        nullptr);
}

HGDIOBJ random_brush(std::mt19937& random) {
    const COLORREF colour = static_cast<COLORREF>(random()) & 0xFFFFFF;
    const int kind = random_between(random, 0, 2);
    const UINT style = kind == 0 ? BS_SOLID : kind == 1 ? BS_HATCHED : BS_NULL;
    // The index is one of the six standard hatch styles (0 to 5), but it only matters when the
    // style is BS_HATCHED.
    const LOGBRUSH description = {style, colour,
                                  static_cast<ULONG_PTR>(random_between(random, 0, 5))};
    return CreateBrushIndirect(&description);
}

void draw_random(HDC dc, std::mt19937& random) {
    // Coordinates from -40 to 200 reach past every side of the 160 × 120 canvas, so shapes are
    // also cut by the bitmap's edges.
    auto c = [&] { return random_between(random, -40, 200); };
    SetViewportOrgEx(dc, random_between(random, -20, 20), random_between(random, -20, 20), nullptr);
    // Unclipped too: fills then reach whole rows of the bitmap.
    if (random_between(random, 0, 2) != 0) {
        HRGN clip =
            CreateRectRgn(random_between(random, 0, 60), random_between(random, 0, 40),
                          random_between(random, 100, 170), random_between(random, 60, 130));
        SelectClipRgn(dc, clip);
        DeleteObject(clip);
    }
    // The background mode decides whether the gaps of dashed pens and hatched brushes are painted.
    SetBkMode(dc, random_between(random, 0, 1) != 0 ? OPAQUE : TRANSPARENT);
    for (int i = 0; i < 40; ++i) {
        // SelectObject returns the objects it replaces; they are put back after each figure.
        HGDIOBJ pen = SelectObject(dc, random_pen(random));
        HGDIOBJ brush = SelectObject(dc, random_brush(random));
        SetPolyFillMode(dc, random_between(random, 0, 1) != 0 ? ALTERNATE : WINDING);
        // Polyline and Polygon use a random prefix of 2 to 9 of these points.
        POINT points[9];
        for (POINT& p : points) p = {c(), c()};
        switch (random_between(random, 0, 8)) {
            case 0:
                MoveToEx(dc, c(), c(), nullptr);
                LineTo(dc, c(), c());
                break;
            case 1:
                Polyline(dc, points, random_between(random, 2, 9));
                break;
            case 2:
                Rectangle(dc, c(), c(), c(), c());
                break;
            case 3: {
                const RECT box = {c(), c(), c(), c()};
                // FillRect uses whichever brush is selected, which may be a hatched or null one.
                FillRect(dc, &box, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
                break;
            }
            case 4:
                Ellipse(dc, c(), c(), c(), c());
                break;
            case 5:
                Pie(dc, c(), c(), c(), c(), c(), c(), c(), c());
                break;
            case 6:
                Chord(dc, c(), c(), c(), c(), c(), c(), c(), c());
                break;
            case 7:
                Polygon(dc, points, random_between(random, 2, 9));
                break;
            default:
                ExtFloodFill(dc, c(), c(), static_cast<COLORREF>(random()) & 0xFFFFFF,
                             FLOODFILLBORDER);
                break;
        }
        // Selecting the old objects back returns the random ones, which are deleted here. Each of
        // the 40 rounds frees what it created.
        DeleteObject(SelectObject(dc, pen));
        DeleteObject(SelectObject(dc, brush));
    }
}

TEST(ShapesFastPaths, RandomFiguresGiveTheSamePixelsBothWays) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        const auto results = testsupport::both_ways([seed] {
            // The generator is made inside the lambda, so both runs replay the same sequence of
            // random calls and draw identical figures.
            std::mt19937 random(seed);
            Canvas canvas(160, 120);
            // Random starting pixels show any pixel one path writes that the other leaves alone.
            canvas.load(testsupport::random_pixels(random, 160 * 120));
            draw_random(canvas.dc(), random);
            return canvas.snapshot();
        });
        ASSERT_EQ(results.fast, results.reference) << "seed " << seed;
    }
}

// Boxes across whole rows, which a solid fill writes as one run over many rows: the run must stop
// at the box, the clip and the bitmap, top-down or bottom-up.
TEST(ShapesFastPaths, WholeRowBoxesGiveTheSamePixelsBothWays) {
    struct Case {
        RECT box;
        RECT clip;
    };
    // Cases include boxes past the left and right edges, {0, 29, 40, 31}, which only keeps the
    // last of the 30 rows, and two clips of rows 6 to 20, the second starting at column 1 so its
    // rows are no longer full width.
    const Case cases[] = {
        {{0, 0, 40, 30}, {0, 0, 40, 30}},   {{-5, 3, 45, 17}, {0, 0, 40, 30}},
        {{0, 29, 40, 31}, {0, 0, 40, 30}},  {{-10, -10, 50, 1}, {0, 0, 40, 30}},
        {{0, 5, 39, 12}, {0, 0, 40, 30}},   {{-1, -1, 41, 31}, {0, 6, 40, 21}},
        {{-1, -1, 41, 31}, {1, 6, 40, 21}},
    };
    // Every case also runs on a bitmap whose rows are stored bottom-up.
    for (const bool bottom_up : {false, true}) {
        for (const Case& c : cases) {
            const auto results = testsupport::both_ways([&] {
                // A fixed seed gives both runs the same starting pixels.
                std::mt19937 random(7);
                Canvas canvas(40, 30, bottom_up);
                canvas.load(testsupport::random_pixels(random, 40 * 30));
                HRGN clip = CreateRectRgn(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
                SelectClipRgn(canvas.dc(), clip);
                DeleteObject(clip);
                const LOGBRUSH description = {BS_SOLID, 0x00123456, 0};
                HBRUSH brush = CreateBrushIndirect(&description);
                FillRect(canvas.dc(), &c.box, brush);
                HGDIOBJ old = SelectObject(canvas.dc(), brush);
                // Rectangle's fill starts two rows lower with the same brush, so its run is
                // checked separately from FillRect's.
                Rectangle(canvas.dc(), c.box.left, c.box.top + 2, c.box.right, c.box.bottom);
                // The old brush is restored before the random one is deleted, so the deleted brush
                // is never still selected.
                SelectObject(canvas.dc(), old);
                DeleteObject(brush);
                return canvas.snapshot();
            });
            ASSERT_EQ(results.fast, results.reference)
                << (bottom_up ? "bottom-up " : "top-down ") << c.box.left << "," << c.box.top << ","
                << c.box.right << "," << c.box.bottom;
        }
    }
}

}  // namespace
