// The viewport origin moves what is drawn; the clip region, in device coordinates, limits it.
#include "tests/host/gdi/gdi_test_support.h"

namespace {

using gditest::Canvas;
using gditest::Selected;

// WHITENESS sets every bit of the 32-bit word, top byte included, so white is compared as
// 0xFFFFFFFF and not 0x00FFFFFF.
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Pixels set to word inside [left, right) x [top, bottom), and only there.
void expect_only_box(const Canvas& canvas, uint32_t word, int left, int top, int right,
                     int bottom) {
    // The box is half-open. A failing ASSERT_EQ returns only from this helper, not from the
    // calling test, and its message names the first pixel that differs.
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const bool inside = x >= left && x < right && y >= top && y < bottom;
            // Comparing the match with `inside` checks both ways: a pixel outside the box that
            // holds word fails, and so does a pixel inside that holds anything else.
            ASSERT_EQ(canvas.at(x, y) == word, inside) << x << "," << y;
        }
    }
}

TEST(ClipAndViewport, ViewportOriginShiftsBlitsAndArcs) {
    Canvas canvas(60, 60);
    // With the origin at (10, 20), the logical rectangle (0, 0)-(5, 6) of the next blit lands on
    // device pixels [10, 15) x [20, 26).
    ASSERT_TRUE(SetViewportOrgEx(canvas.dc(), 10, 20, nullptr));
    ASSERT_TRUE(BitBlt(canvas.dc(), 0, 0, 5, 6, nullptr, 0, 0, WHITENESS));
    expect_only_box(canvas, kWhite, 10, 20, 15, 26);

    Canvas plain(80, 80);
    Canvas shifted(80, 80);
    Selected plain_pen(plain.dc(), gditest::solid_pen(3, RGB(0, 0, 255)));
    Selected shifted_pen(shifted.dc(), gditest::solid_pen(3, RGB(0, 0, 255)));
    ASSERT_TRUE(Arc(plain.dc(), 30, 25, 70, 75, 70, 50, 30, 50));
    // Each logical coordinate below plus the origin (-13, 7) gives the device coordinates of the
    // plain arc. For example, box 43-13=30, 18+7=25, 83-13=70, 68+7=75, and radial (83, 43)
    // becomes (70, 50). Both canvases must therefore hold the same pixels.
    ASSERT_TRUE(SetViewportOrgEx(shifted.dc(), -13, 7, nullptr));
    ASSERT_TRUE(Arc(shifted.dc(), 43, 18, 83, 68, 83, 43, 43, 43));
    // A pixel drawn with RGB(0, 0, 255) holds 0x000000FF. Checking for it keeps the snapshot
    // comparison from passing on two blank canvases.
    EXPECT_GT(plain.count(0x000000FF), 0);
    EXPECT_EQ(plain.snapshot(), shifted.snapshot());
}

// The clip region stays put in device pixels when the origin moves; GetClipBox answers in
// logical coordinates.
TEST(ClipAndViewport, ClipRegionIsInDeviceCoordinates) {
    Canvas canvas(30, 30);
    HRGN region = CreateRectRgn(5, 6, 15, 18);
    ASSERT_EQ(SelectClipRgn(canvas.dc(), region), SIMPLEREGION);
    ASSERT_TRUE(DeleteObject(region));  // the context holds its own copy
    // The clip stays at device (5, 6)-(15, 18). GetClipBox subtracts the origin (3, 4) and reports
    // (2, 2)-(12, 14).
    ASSERT_TRUE(SetViewportOrgEx(canvas.dc(), 3, 4, nullptr));
    RECT box = {};
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.right, 12);
    EXPECT_EQ(box.bottom, 14);
    // Logical (-3, -4) is device (0, 0), so this blit covers the whole surface and only the clip
    // limits it.
    ASSERT_TRUE(BitBlt(canvas.dc(), -3, -4, 30, 30, nullptr, 0, 0, WHITENESS));
    expect_only_box(canvas, kWhite, 5, 6, 15, 18);
}

TEST(ClipAndViewport, NullRegionClearsClipping) {
    Canvas canvas(20, 10);
    HRGN region = CreateRectRgn(1, 1, 2, 2);
    // These return values are not checked, because this one-pixel clip only has to be there to be
    // cleared.
    SelectClipRgn(canvas.dc(), region);
    DeleteObject(region);
    // A null region drops the clip, and the clip box becomes the whole 20 x 10 surface. The full
    // blit then whitens all 200 = 20 * 10 pixels.
    EXPECT_EQ(SelectClipRgn(canvas.dc(), nullptr), SIMPLEREGION);
    RECT box = {};
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(box.bottom, 10);
    ASSERT_TRUE(BitBlt(canvas.dc(), 0, 0, 20, 10, nullptr, 0, 0, WHITENESS));
    EXPECT_EQ(canvas.count(kWhite), 200);
}

TEST(ClipAndViewport, RegionCornersInAnyOrderAndEmptyRegions) {
    Canvas canvas(20, 20);
    // Corners given as (15, 12)-(5, 2) are taken as the rectangle [5, 15) x [2, 12).
    HRGN reversed = CreateRectRgn(15, 12, 5, 2);
    EXPECT_EQ(SelectClipRgn(canvas.dc(), reversed), SIMPLEREGION);
    DeleteObject(reversed);
    ASSERT_TRUE(BitBlt(canvas.dc(), 0, 0, 20, 20, nullptr, 0, 0, WHITENESS));
    expect_only_box(canvas, kWhite, 5, 2, 15, 12);

    Canvas untouched(20, 20);
    HRGN outside = CreateRectRgn(40, 40, 50, 50);
    // The region itself is a non-empty rectangle, so selecting it reports SIMPLEREGION. Its
    // intersection with the 20 x 20 surface is empty, which is why GetClipBox then reports
    // NULLREGION.
    EXPECT_EQ(SelectClipRgn(untouched.dc(), outside), SIMPLEREGION);
    DeleteObject(outside);
    // The box starts as {1, 1, 1, 1}, so right == 0 shows that GetClipBox wrote the empty box.
    RECT box = {1, 1, 1, 1};
    EXPECT_EQ(GetClipBox(untouched.dc(), &box), NULLREGION);
    EXPECT_EQ(box.right, 0);
    ASSERT_TRUE(BitBlt(untouched.dc(), 0, 0, 20, 20, nullptr, 0, 0, WHITENESS));
    ASSERT_TRUE(Arc(untouched.dc(), 0, 0, 20, 20, 0, 0, 0, 0));
    // 400 = 20 * 20: every pixel is still zero, although an unclipped WHITENESS blit would have
    // set them.
    EXPECT_EQ(untouched.count(0), 400);
}

// An arc under a clip is the unclipped arc cut to the clip.
TEST(ClipAndViewport, ClipCutsArcs) {
    Canvas whole(100, 100);
    Canvas clipped(100, 100);
    Selected whole_pen(whole.dc(), gditest::solid_pen(4, RGB(0, 255, 0)));
    Selected clipped_pen(clipped.dc(), gditest::solid_pen(4, RGB(0, 255, 0)));
    // The clip is x in [0, 50) and y in [30, 100), matching the in_clip test below.
    HRGN region = CreateRectRgn(0, 30, 50, 100);
    SelectClipRgn(clipped.dc(), region);
    DeleteObject(region);
    // The start and end radials coincide at (90, 50), so GDI draws the whole ellipse.
    ASSERT_TRUE(Arc(whole.dc(), 10, 10, 90, 90, 90, 50, 90, 50));
    ASSERT_TRUE(Arc(clipped.dc(), 10, 10, 90, 90, 90, 50, 90, 50));
    int kept = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool in_clip = x < 50 && y >= 30;
            // Inside the clip, a pixel must equal the unclipped drawing exactly; outside it, the
            // pixel must stay zero.
            ASSERT_EQ(clipped.at(x, y), in_clip ? whole.at(x, y) : 0u) << x << "," << y;
            kept += clipped.at(x, y) != 0;
        }
    }
    // More than 50 kept pixels shows that a real part of the arc falls inside the clip, so the
    // comparison is not only between empty areas.
    EXPECT_GT(kept, 50);
}

}  // namespace
