// Pixels, lines and shapes on images: the pen outlines, the brush fills, the view origin and
// clip apply, the update mark falls for the default target, and bad points are refused.
#include "tests/runtime/image/graph_fixture.h"
#include "tests/support/wine.h"

namespace imagetest {
namespace {

using Shapes = GraphFixture;

constexpr uint32_t kPenColour = 0xFFFF0000;
constexpr uint32_t kBrushColour = 0xFF0000FF;
// A drawn pixel holds drawnword of its colour, so count and at compare against these words rather
// than the raw colours.
constexpr uint32_t kPen = drawnword(kPenColour);
constexpr uint32_t kBrush = drawnword(kBrushColour);

int count(const IMAGE* img, uint32_t word) {
    int n = 0;
    // Counts exact matches of the 32-bit word over the whole buffer, ignoring any viewport.
    for (int i = 0; i < img->width * img->height; ++i) n += img->pixels[i] == word ? 1 : 0;
    return n;
}

PIMAGE canvas(int w, int h) {
    PIMAGE img = newimage(w, h);
    setpencolor(kPenColour, img);
    setbrushstyle(0, kBrushColour, img);
    return img;
}

TEST_F(Shapes, DrawOutlinesFillPaintsAndSolidDoesBoth) {
    PIMAGE img = canvas(20, 20);
    drawrect(2, 2, 8, 6, img);
    // The right and bottom edges are excluded, so the outline covers columns 2..7 and rows 2..5.
    // Each of its two 6-pixel rows and two 2-pixel side runs gives 2·6 + 2·2 = 16, all pen and no
    // brush.
    EXPECT_EQ(count(img, kPen), 2 * 6 + 2 * 2);
    EXPECT_EQ(count(img, kBrush), 0);
    // Covers columns 12..13 and rows 12..16, or 2 × 5 = 10 brush pixels. (13, 16) is the last one
    // filled and (14, 16) lies past the excluded right edge.
    fillrect(12, 12, 2 + 12, 5 + 12, img);
    EXPECT_EQ(count(img, kBrush), 2 * 5);
    EXPECT_EQ(at(img, 13, 16), kBrush);
    EXPECT_EQ(at(img, 14, 16), 0u);
    // A solid shape outlines with the pen and fills inside with the brush. Column 7 is the
    // excluded right edge and stays empty.
    solidrect(2, 10, 7, 15, img);
    EXPECT_EQ(at(img, 2, 10), kPen);
    EXPECT_EQ(at(img, 4, 12), kBrush);
    EXPECT_EQ(at(img, 7, 12), 0u);
    freeimage(img);
}

TEST_F(Shapes, FillCircleFillsTheRingDrawCircleDraws) {
    SKIP_UNDER_WINE(
        "our fill of a pen-less ellipse is one pixel larger at the right and "
        "bottom, so that it fills exactly what drawcircle outlines; Wine's is not");
    PIMAGE ring = canvas(100, 100);
    PIMAGE disc = canvas(100, 100);
    drawcircle(50, 50, 30, ring);
    fillcircle(50, 50, 30, disc);
    for (int y = 0; y < 100; ++y) {
        // first stays -1 on a row with no ring pixel, and that row of the disc must then be
        // entirely empty.
        int first = -1, last = -1;
        for (int x = 0; x < 100; ++x) {
            if (at(ring, x, y) == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        for (int x = 0; x < 100; ++x) {
            const bool inside = first >= 0 && x >= first && x <= last;
            ASSERT_EQ(at(disc, x, y), inside ? kBrush : 0u) << x << "," << y;
        }
    }
    // The solid circle's outline must put the pen on every pixel the ring held.
    solidcircle(50, 50, 30, disc);
    for (int i = 0; i < 100 * 100; ++i) {
        if (ring->pixels[i] != 0) {
            ASSERT_EQ(disc->pixels[i], kPen);
        }
    }
    freeimage(ring);
    freeimage(disc);
}

TEST_F(Shapes, ShapesFollowTheViewOriginAndClip) {
    PIMAGE plain = canvas(120, 90);
    PIMAGE viewed = canvas(120, 90);
    // The view spans x 20..79 and y 10..59, as the comparison below expects. The shapes reach past
    // it, so clipping is exercised.
    setviewrect(20, 10, 80, 60, 1, viewed);
    auto draw = [](PIMAGE img) {
        drawline(-5, 3, 90, 70, img);
        solidellipse(10, 10, 70, 50, img);
        solidpie(30, 30, 45, 200, 25, 20, img);
        const POINT tri[] = {{0, 40}, {50, 0}, {70, 45}};
        solidpolygon(tri, 3, false, img);
        putpixelat(1, 1, 0xFF123456, img);
    };
    draw(plain);
    draw(viewed);
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 120; ++x) {
            const bool in = x >= 20 && x < 80 && y >= 10 && y < 60;
            // Inside the view, each pixel must equal the plain image offset by the origin (20,
            // 10). Outside the view, it must be zero.
            ASSERT_EQ(at(viewed, x, y), in ? at(plain, x - 20, y - 10) : 0u) << x << "," << y;
        }
    }
    // putpixelat(1, 1) lands at image (21, 11). pixelat reads it back through the same origin.
    EXPECT_EQ(at(viewed, 21, 11), drawnword(0xFF123456u));
    EXPECT_EQ(pixelat(1, 1, viewed), drawnword(0xFF123456u));
    freeimage(plain);
    freeimage(viewed);
}

TEST_F(Shapes, StarFillRulesAndFloodFill) {
    // The five points trace a self-crossing star. The centre (50, 50) has winding number 2, so the
    // even-odd fill leaves it empty and the nonzero fill paints it. The tip point (50, 10) has
    // winding 1 and is filled by both.
    const POINT star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    PIMAGE even = canvas(100, 100);
    PIMAGE nonzero = canvas(100, 100);
    EXPECT_EQ(fillpolygon(star, 5, false, even), 0);
    EXPECT_EQ(fillpolygon(star, 5, true, nonzero), 0);
    EXPECT_EQ(at(even, 50, 50), 0u);
    EXPECT_EQ(at(nonzero, 50, 50), kBrush);
    EXPECT_EQ(at(even, 50, 10), kBrush);
    // Flood fill round the whole star: it stops at the brush colour of its edge.
    setbrushstyle(0, 0xFF00FF00, nonzero);
    // The fill spreads from the corner until it meets kBrush, painting the outside green. Once no
    // pixel is left at zero, every outside region is shown to be reached.
    EXPECT_EQ(floodfill(0, 99, kBrush, nonzero), 0);
    EXPECT_EQ(at(nonzero, 50, 50), kBrush);
    EXPECT_EQ(at(nonzero, 50, 10), kBrush);
    EXPECT_EQ(at(nonzero, 99, 0), drawnword(0xFF00FF00u));
    EXPECT_EQ(count(nonzero, 0), 0);
    // A start pixel already of the border colour returns -2, and so does a start outside the
    // image.
    EXPECT_EQ(floodfill(50, 10, kBrush, nonzero), -2);
    EXPECT_EQ(floodfill(500, 10, kBrush, nonzero), -2);
    freeimage(even);
    freeimage(nonzero);
}

TEST_F(Shapes, BadPointsAreRefusedWithCodes) {
    SKIP_UNDER_WINE(
        "Windows documents 27 bits as the limit of its device coordinates, and our "
        "layer refuses larger ones; Wine draws them");
    PIMAGE img = canvas(10, 10);
    const POINT points[] = {{0, 0}, {9, 9}, {0, 9}};
    const POINT huge[] = {{INT_MIN, 0}, {INT_MAX, 9}};
    // Null points, a count of zero or below, and coordinates too large all return -2, while a
    // single point returns 0. The count of 100 zero pixels shows none of them drew anything.
    EXPECT_EQ(drawpolyline(nullptr, 3, img), -2);
    EXPECT_EQ(drawpolyline(points, 0, img), -2);
    EXPECT_EQ(drawpolyline(points, 1, img), 0);
    EXPECT_EQ(drawpolyline(huge, 2, img), -2);
    EXPECT_EQ(drawpolygon(points, -1, img), -2);
    EXPECT_EQ(fillpolygon(nullptr, 3, true, img), -2);
    EXPECT_EQ(solidpolygon(huge, 2, false, img), -2);
    EXPECT_EQ(count(img, 0), 100);
    // These calls return nothing to check, so the unchanged count is the only evidence that
    // nothing was drawn.
    drawline(INT_MIN, INT_MIN, INT_MAX, INT_MAX, img);
    fillellipse(INT_MIN, 0, INT_MAX, 5, img);
    fillcircle(5, 5, INT_MAX, img);
    EXPECT_EQ(count(img, 0), 100);
    freeimage(img);
}

TEST_F(Shapes, DrawingOnTheDefaultTargetLowersTheUpdateMark) {
    const POINT points[] = {{0, 0}, {9, 9}, {0, 9}};
    const std::function<void()> calls[] = {
        [] { putpixelat(1, 1, kPen); },         [] { drawline(0, 0, 10, 10); },
        [&] { drawpolyline(points, 3); },       [] { drawrect(0, 0, 10, 10); },
        [] { fillrect(0, 0, 10, 10); },         [] { solidrect(0, 0, 10, 10); },
        [] { drawellipse(0, 0, 10, 10); },      [] { fillellipse(0, 0, 10, 10); },
        [] { solidellipse(0, 0, 10, 10); },     [] { fillcircle(5, 5, 5); },
        [] { solidcircle(5, 5, 5); },           [] { drawpie(5, 5, 0, 90, 5, 5); },
        [] { fillpie(5, 5, 0, 90, 5, 5); },     [] { solidpie(5, 5, 0, 90, 5, 5); },
        [&] { drawpolygon(points, 3); },        [&] { fillpolygon(points, 3, false); },
        [&] { solidpolygon(points, 3, true); }, [] { floodfill(300, 300, 0xFFFFFFFF); },
    };
    for (const auto& call : calls) {
        // The mark is reset before each call, so each call must lower it by exactly one to reach
        // 254.
        zorcontext->update_mark = 255;
        call();
        EXPECT_EQ(mark(), 254);
    }
    zorcontext->update_mark = 255;
    PIMAGE img = newimage(10, 10);
    drawline(0, 0, 10, 10, img);
    // Drawing on an explicit image leaves the mark at 255.
    EXPECT_EQ(mark(), 255);
    freeimage(img);
}

}  // namespace
}  // namespace imagetest
