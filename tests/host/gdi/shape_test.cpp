// Rectangles, ellipses, pies, chords and polygons: the box rule (right and bottom exclusive),
// fills that meet their outlines, symmetry, both polygon fill rules, hatches and dashes, clipping
// and refusals.
#include <climits>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

#include "tests/host/gdi/gdi_test_support.h"
#include "tests/support/fast_paths.h"

namespace {

using gditest::Canvas;
using gditest::Selected;

// Canvas words hold red in bits 16 to 23, the reverse of a COLORREF: RGB(255, 0, 0) is 0x0000FF as
// a COLORREF but reads back as 0x00FF0000.
constexpr uint32_t kPen = 0x00FF0000;    // RGB(255, 0, 0)
constexpr uint32_t kBrush = 0x000000FF;  // RGB(0, 0, 255)

// The caller owns the returned brush and must free it, either by handing it to Selected or by
// calling DeleteObject.
HBRUSH solid_brush(COLORREF color) {
    const LOGBRUSH description = {BS_SOLID, color, 0};
    return CreateBrushIndirect(&description);
}

// A BS_NULL brush leaves a shape's inside untouched, so only the pen's pixels appear.
HBRUSH hollow_brush() {
    const LOGBRUSH description = {BS_NULL, 0, 0};
    return CreateBrushIndirect(&description);
}

// A PS_NULL pen draws no outline, so only the brush's pixels appear; the tests use it to compare a
// fill with the outline drawn by a real pen.
HPEN null_pen() {
    const LOGPEN description = {PS_NULL, {1, 0}, 0};
    return CreatePenIndirect(&description);
}

// Each TEST_P below runs twice, once for false and once for true.
class Shapes : public testsupport::FastOrReference {};

INSTANTIATE_TEST_SUITE_P(FastAndReference, Shapes, ::testing::Bool());

// Rows of the canvas as characters: '.' untouched, 'P' pen, 'B' brush.
std::vector<std::string> picture(const Canvas& canvas) {
    std::vector<std::string> rows;
    for (int y = 0; y < canvas.height(); ++y) {
        std::string row;
        for (int x = 0; x < canvas.width(); ++x) {
            const uint32_t w = canvas.at(x, y);
            // Any other value becomes '?', so a wrong or blended colour shows in the failure
            // message and never matches an expected row.
            row += w == kPen ? 'P' : w == kBrush ? 'B' : w == 0 ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_P(Shapes, RectangleOutlinesItsOutermostPixelsAndFillRectLeavesOutRightAndBottom) {
    Canvas canvas(10, 8);
    Selected pen(canvas.dc(), gditest::solid_pen(1, RGB(255, 0, 0)));
    Selected brush(canvas.dc(), solid_brush(RGB(0, 0, 255)));
    // Rectangle(1, 1, 6, 5) covers columns 1 to 5 and rows 1 to 4: the pen takes the outermost
    // ring of pixels and the brush the 3 by 2 inside.
    ASSERT_TRUE(Rectangle(canvas.dc(), 1, 1, 6, 5));
    const RECT box = {6, 5, 9, 7};
    // FillRect paints with the brush it is given, not the one selected, and draws no outline.
    HBRUSH other = solid_brush(RGB(0, 0, 255));
    // The box {6, 5, 9, 7} fills columns 6 to 8 and rows 5 and 6, leaving out its right column and
    // bottom row.
    ASSERT_TRUE(FillRect(canvas.dc(), &box, other));
    DeleteObject(other);
    const std::vector<std::string> expected = {
        "..........",  //
        ".PPPPP....",  //
        ".PBBBP....",  //
        ".PBBBP....",  //
        ".PPPPP....",  //
        "......BBB.",  //
        "......BBB.",  //
        "..........",
    };
    EXPECT_EQ(picture(canvas), expected);
}

TEST_P(Shapes, RectangleCornersInAnyOrderAndEmptyBoxes) {
    Canvas a(12, 12);
    Canvas b(12, 12);
    Selected pa(a.dc(), gditest::solid_pen(1, RGB(255, 0, 0)));
    Selected pb(b.dc(), gditest::solid_pen(1, RGB(255, 0, 0)));
    Rectangle(a.dc(), 2, 3, 9, 10);
    // Corners given in the opposite order must give the same outline, so Rectangle orders them
    // itself.
    Rectangle(b.dc(), 9, 10, 2, 3);
    EXPECT_EQ(a.snapshot(), b.snapshot());
    Canvas c(12, 12);
    Selected pc(c.dc(), gditest::solid_pen(1, RGB(255, 0, 0)));
    // A box of zero width still returns TRUE but draws nothing.
    EXPECT_TRUE(Rectangle(c.dc(), 4, 4, 4, 9));
    const RECT reversed = {9, 9, 2, 2};
    HBRUSH brush = solid_brush(RGB(0, 0, 255));
    // FillRect does not reorder a reversed RECT: it succeeds, paints nothing, and all 144 pixels
    // stay 0.
    EXPECT_TRUE(FillRect(c.dc(), &reversed, brush));
    DeleteObject(brush);
    EXPECT_EQ(c.count(0), 144);
}

TEST_P(Shapes, WideRectangleOutlinesAreCentredOnTheEdge) {
    Canvas canvas(32, 32);
    Selected pen(canvas.dc(), gditest::solid_pen(3, RGB(255, 0, 0)));
    Selected brush(canvas.dc(), solid_brush(RGB(0, 0, 255)));
    Rectangle(canvas.dc(), 10, 10, 20, 20);
    const auto rows = picture(canvas);
    // The edges run through pixels 10 and 19: a pen of 3 covers one pixel either side.
    EXPECT_EQ(rows[15], std::string(9, '.') + "PPP" + "BBBBBB" + "PPP" + std::string(11, '.'));
    // Rows behave the same way: the top edge on row 10 reaches row 9, and nothing reaches row 8 or
    // row 21.
    EXPECT_EQ(rows[8], std::string(32, '.'));
    EXPECT_EQ(rows[9].substr(10, 10), "PPPPPPPPPP");
    EXPECT_EQ(rows[21], std::string(32, '.'));
}

// Mirror symmetry about the box's middle, both ways.
void expect_symmetric(const Canvas& canvas, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // The mirrored column is counted from the box's last column. With left 5 and right 14,
            // x = 5 maps to 13 and x = 13 maps back to 5.
            const int mx = left + right - 1 - x;
            const int my = top + bottom - 1 - y;
            ASSERT_EQ(canvas.at(x, y), canvas.at(mx, y)) << x << "," << y;
            ASSERT_EQ(canvas.at(x, y), canvas.at(x, my)) << x << "," << y;
        }
    }
}

TEST_P(Shapes, EllipsesAreSymmetricAndTheirFillMeetsTheOutline) {
    // The sizes include a single pixel, odd and even squares, and very thin or flat boxes, where
    // rounding of the curve is most likely to break symmetry.
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 7}, {9, 9}, {10, 10}, {41, 17}, {64, 3}};
    for (auto [w, h] : sizes) {
        Canvas outlined(80, 40);
        Canvas filled(80, 40);
        {
            Selected pen(outlined.dc(), gditest::solid_pen(1, RGB(255, 0, 0)));
            Selected brush(outlined.dc(), solid_brush(RGB(0, 0, 255)));
            ASSERT_TRUE(Ellipse(outlined.dc(), 5, 5, 5 + w, 5 + h));
        }
        {
            Selected pen(filled.dc(), null_pen());
            Selected brush(filled.dc(), solid_brush(RGB(0, 0, 255)));
            ASSERT_TRUE(Ellipse(filled.dc(), 5, 5, 5 + w, 5 + h));
        }
        expect_symmetric(outlined, 5, 5, 5 + w, 5 + h);
        expect_symmetric(filled, 5, 5, 5 + w, 5 + h);
        int inked = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 80; ++x) {
                const bool inside = x >= 5 && y >= 5 && x < 5 + w && y < 5 + h;
                const bool drawn = outlined.at(x, y) != 0;
                // Nothing may be drawn outside the box, on the right or bottom edge included.
                if (!inside) {
                    ASSERT_FALSE(drawn) << w << "x" << h << " " << x << "," << y;
                }
                // The fill without a pen covers exactly the outline and what it encloses.
                ASSERT_EQ(filled.at(x, y) != 0, drawn) << w << "x" << h << " " << x << "," << y;
                inked += drawn ? 1 : 0;
            }
        }
        // The box's middle row reaches both sides.
        EXPECT_EQ(outlined.at(5, 5 + h / 2), kPen);
        // 4 + w is the box's last column; for w = 41 that is column 45.
        EXPECT_EQ(outlined.at(4 + w, 5 + h / 2), kPen);
        EXPECT_GT(inked, 0);
    }
}

TEST_P(Shapes, PieAndChordFillTheirPartOfTheEllipse) {
    Canvas pie(48, 48);
    Canvas chord(48, 48);
    for (Canvas* canvas : {&pie, &chord}) {
        Selected pen(canvas->dc(), gditest::solid_pen(1, RGB(255, 0, 0)));
        Selected brush(canvas->dc(), solid_brush(RGB(0, 0, 255)));
        // The quarter from three o'clock to twelve, of the circle in (0, 0)-(41, 41).
        if (canvas == &pie) {
            ASSERT_TRUE(Pie(canvas->dc(), 0, 0, 41, 41, 41, 20, 20, 0));
        } else {
            ASSERT_TRUE(Chord(canvas->dc(), 0, 0, 41, 41, 41, 20, 20, 0));
        }
    }
    // Pie: the quarter, both radii drawn by the pen.
    EXPECT_EQ(pie.at(30, 10), kBrush);
    EXPECT_EQ(pie.at(10, 30), 0u);
    EXPECT_EQ(pie.at(10, 10), 0u);
    // (20, 10) lies on the vertical radius and (30, 20) on the horizontal one. (40, 20) and (20,
    // 0) are where the arc meets them, on the box's last column and first row.
    EXPECT_EQ(pie.at(20, 10), kPen);
    EXPECT_EQ(pie.at(30, 20), kPen);
    EXPECT_EQ(pie.at(40, 20), kPen);
    EXPECT_EQ(pie.at(20, 0), kPen);
    // Chord: only the side of the line from (40, 20) to (20, 0) away from the centre, x - y = 20.
    EXPECT_EQ(chord.at(33, 12), kBrush);
    // (25, 10) gives x - y = 15, on the centre's side, so it stays empty. (30, 10) gives exactly
    // 20 and lies on the pen's line.
    EXPECT_EQ(chord.at(25, 10), 0u);
    EXPECT_EQ(chord.at(30, 10), kPen);
    EXPECT_EQ(chord.at(10, 30), 0u);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            if (pie.at(x, y) != 0) {
                // Every pie pixel, radii included, stays in the upper right quadrant around the
                // centre (20, 20).
                ASSERT_TRUE(x >= 20 && y <= 20) << x << "," << y;
            }
            if (chord.at(x, y) != 0) {
                // The bound of 19 rather than 20 allows the chord's pen line one pixel on the
                // centre's side.
                ASSERT_GE(x - y, 19) << x << "," << y;
            }
        }
    }
}

// A five-pointed star drawn in one stroke: its middle crosses its edges twice.
std::vector<POINT> star(int cx, int cy, int r) {
    std::vector<POINT> points;
    for (int i = 0; i < 5; ++i) {
        // Stepping 4π/5 (144 degrees) joins every second corner of a pentagon, starting at the
        // top. Because y is subtracted, star(50, 50, 45) starts at (50, 5).
        const double a = std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        points.push_back({static_cast<LONG>(std::lround(cx + r * std::cos(a))),
                          static_cast<LONG>(std::lround(cy - r * std::sin(a)))});
    }
    return points;
}

TEST_P(Shapes, StarFillsByEitherRule) {
    const std::vector<POINT> points = star(50, 50, 45);
    std::vector<uint32_t> fills[2];
    for (int mode : {ALTERNATE, WINDING}) {
        Canvas canvas(100, 100);
        Selected pen(canvas.dc(), null_pen());
        Selected brush(canvas.dc(), solid_brush(RGB(0, 0, 255)));
        // Each canvas is fresh, so the previous mode returned is always the default, ALTERNATE.
        EXPECT_EQ(SetPolyFillMode(canvas.dc(), mode), ALTERNATE);
        ASSERT_TRUE(Polygon(canvas.dc(), points.data(), 5));
        // The centre is circled twice. ALTERNATE's even count leaves it empty, while WINDING's
        // non-zero count fills it.
        EXPECT_EQ(canvas.at(50, 50) == kBrush, mode == WINDING) << mode;
        EXPECT_EQ(canvas.at(50, 10), kBrush) << mode;  // a point of the star
        EXPECT_EQ(canvas.at(10, 90), 0u) << mode;
        // Index 0 holds the ALTERNATE picture and index 1 the WINDING one.
        fills[mode == WINDING] = canvas.snapshot();
    }
    // The two rules differ only in the pentagon in the middle, whose corners lie at 0.38 r.
    int middle = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const size_t i = static_cast<size_t>(y) * 100 + x;
            if (fills[0][i] == fills[1][i]) continue;
            ASSERT_EQ(fills[1][i], kBrush) << x << "," << y;
            // With r = 45 the pentagon's corners lie about 17.1 from the centre; the bound 0.39 r
            // = 17.55 leaves room for rounding.
            ASSERT_LE(std::hypot(x - 50, y - 50), 0.39 * 45) << x << "," << y;
            ++middle;
        }
    }
    EXPECT_GT(middle, 100);
}

TEST_P(Shapes, PolygonFillsPixelsInsideItsEdgesAndThePenOutlinesIt) {
    Canvas filled(12, 12);
    Canvas outlined(12, 12);
    const POINT square[] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    {
        Selected pen(filled.dc(), null_pen());
        Selected brush(filled.dc(), solid_brush(RGB(0, 0, 255)));
        Polygon(filled.dc(), square, 4);
    }
    {
        Selected pen(outlined.dc(), gditest::solid_pen(1, RGB(255, 0, 0)));
        Selected brush(outlined.dc(), hollow_brush());
        Polygon(outlined.dc(), square, 4);
    }
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // With no pen the fill stops short of the right and bottom edges and covers columns
            // and rows 2 to 7, while the pen also draws the edges on column 8 and row 8.
            const bool in = x >= 2 && x < 8 && y >= 2 && y < 8;
            EXPECT_EQ(filled.at(x, y) == kBrush, in) << x << "," << y;
            const bool edge =
                x >= 2 && x <= 8 && y >= 2 && y <= 8 && (x == 2 || x == 8 || y == 2 || y == 8);
            EXPECT_EQ(outlined.at(x, y) == kPen, edge) << x << "," << y;
        }
    }
}

TEST_P(Shapes, HatchedBrushesAndDashedPensDrawTheirPatterns) {
    for (const gditest::Hatch& hatch : gditest::kHatches) {
        Canvas canvas(40, 40);
        Selected pen(canvas.dc(), null_pen());
        // Hatch lines take the brush colour (red, read as kPen) and the gaps take the background
        // colour set below (blue, read as kBrush).
        const LOGBRUSH description = {BS_HATCHED, RGB(255, 0, 0),
                                      static_cast<ULONG_PTR>(hatch.style)};
        Selected brush(canvas.dc(), CreateBrushIndirect(&description));
        SetBkColor(canvas.dc(), RGB(0, 0, 255));
        const POINT triangle[] = {{0, 0}, {39, 0}, {0, 39}};
        Polygon(canvas.dc(), triangle, 3);
        Ellipse(canvas.dc(), 10, 10, 38, 38);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                // Untouched pixels lie outside both shapes. Every drawn pixel must follow the
                // hatch pattern at its device position.
                if (canvas.at(x, y) == 0) continue;
                ASSERT_EQ(canvas.at(x, y), gditest::hatch_line(hatch.style, x, y) ? kPen : kBrush)
                    << hatch.style << " " << x << "," << y;
            }
        }
        // At least 40 hatch-line pixels per style shows that the lines were drawn and not only the
        // background.
        EXPECT_GT(canvas.count(kPen), 40);
    }
    Canvas dashed(40, 12);
    const LOGPEN description = {PS_DOT, {1, 0}, RGB(255, 0, 0)};
    Selected pen(dashed.dc(), CreatePenIndirect(&description));
    Selected brush(dashed.dc(), hollow_brush());
    Rectangle(dashed.dc(), 0, 0, 40, 12);
    // PS_DOT: 3 on, 3 off, from the top left corner along the top edge.
    for (int x = 0; x < 39; ++x) EXPECT_EQ(dashed.at(x, 0) == kPen, x % 6 < 3) << x;
}

TEST_P(Shapes, ClippingAndTheOriginCutAndMoveEveryShape) {
    auto draw = [](HDC dc) {
        const POINT tri[] = {{3, 30}, {25, 2}, {40, 36}};
        Rectangle(dc, 1, 1, 20, 15);
        Ellipse(dc, 10, 5, 44, 30);
        Pie(dc, 0, 10, 30, 40, 30, 25, 15, 10);
        Chord(dc, 20, 0, 48, 20, 20, 0, 48, 20);
        Polygon(dc, tri, 3);
    };
    Canvas plain(64, 64);
    Canvas moved(64, 64);
    for (Canvas* c : {&plain, &moved}) {
        Selected pen(c->dc(), gditest::solid_pen(1, RGB(255, 0, 0)));
        Selected brush(c->dc(), solid_brush(RGB(0, 0, 255)));
        if (c == &moved) {
            // The viewport origin shifts logical coordinates by (+7, +9). The clip region is in
            // device coordinates, so the origin does not move it.
            SetViewportOrgEx(c->dc(), 7, 9, nullptr);
            HRGN clip = CreateRectRgn(15, 12, 40, 50);
            SelectClipRgn(c->dc(), clip);
            // SelectClipRgn keeps its own copy of the region, so the handle can be freed straight
            // away.
            DeleteObject(clip);
        }
        draw(c->dc());
    }
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool in_clip = x >= 15 && x < 40 && y >= 12 && y < 50;
            // For example, device pixel (20, 15) lies inside the clip and must equal plain's (13,
            // 6). Pixels outside the clip must stay 0.
            const uint32_t expected = in_clip && x >= 7 && y >= 9 ? plain.at(x - 7, y - 9) : 0u;
            ASSERT_EQ(moved.at(x, y), expected) << x << "," << y;
        }
    }
}

TEST_P(Shapes, BadInputIsRefusedSafely) {
    Canvas canvas(16, 16);
    Selected pen(canvas.dc(), gditest::solid_pen(1, RGB(255, 0, 0)));
    const POINT points[] = {{0, 0}, {10, 10}, {0, 10}};
    EXPECT_FALSE(Polygon(canvas.dc(), nullptr, 3));
    EXPECT_FALSE(Polygon(canvas.dc(), points, 1));
    EXPECT_FALSE(Polygon(canvas.dc(), points, INT_MIN));
    EXPECT_FALSE(Rectangle(canvas.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    EXPECT_FALSE(Ellipse(canvas.dc(), -100000, 0, 100000, 5));  // beyond the largest box
    EXPECT_FALSE(Pie(canvas.dc(), 0, 0, 10, 10, INT_MAX, 0, 0, 0));
    EXPECT_FALSE(FillRect(canvas.dc(), nullptr, nullptr));
    const RECT box = {0, 0, 4, 4};
    // A DC handle passed where a brush is expected has the wrong object type and must be refused.
    EXPECT_FALSE(FillRect(canvas.dc(), &box, reinterpret_cast<HBRUSH>(canvas.dc())));
    // 7 is neither ALTERNATE nor WINDING, so the call fails and returns 0.
    EXPECT_EQ(SetPolyFillMode(canvas.dc(), 7), 0);
    EXPECT_FALSE(Rectangle(nullptr, 0, 0, 4, 4));
    // None of the refused calls may have drawn anything: all 16 × 16 pixels are still 0.
    EXPECT_EQ(canvas.count(0), 256);
    // Huge but accepted coordinates draw only what falls on the surface.
    const POINT wide[] = {{-100000000, -100000000}, {100000000, -100000000}, {0, 100000000}};
    Selected brush(canvas.dc(), solid_brush(RGB(0, 0, 255)));
    EXPECT_TRUE(Polygon(canvas.dc(), wide, 3));
    // The triangle's edges lie far off the surface, so its pen draws nothing and every pixel falls
    // inside the fill.
    EXPECT_EQ(canvas.count(kBrush), 256);
}

}  // namespace
