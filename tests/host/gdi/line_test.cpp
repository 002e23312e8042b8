// Lines: the exact pixels of one-pixel lines in every octant (the last pixel left out), dashes
// running on across a polyline, wide lines centred with their caps, clipping, and refusals.
#include <climits>
#include <set>
#include <utility>
#include <vector>

#include "tests/host/gdi/gdi_test_support.h"
#include "tests/support/fast_paths.h"

namespace {

using gditest::Canvas;
using gditest::Selected;
using Pixel = std::pair<int, int>;

// The pen colour 0xFFFFFF has three equal bytes, so the COLORREF and the canvas word match.
constexpr uint32_t kWhite = 0x00FFFFFF;

// Collects every pixel equal to word; a set makes comparisons ignore the order of drawing.
std::set<Pixel> pixels_of(const Canvas& canvas, uint32_t word) {
    std::set<Pixel> found;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.at(x, y) == word) found.insert({x, y});
        }
    }
    return found;
}

// The bool parameter runs each TEST_P once per value of the FastOrReference fixture, so both
// routes must give identical pixels.
class Lines : public testsupport::FastOrReference {};

INSTANTIATE_TEST_SUITE_P(FastAndReference, Lines, ::testing::Bool());

// to is the end point of a line from (10, 10); pixels is the exact set it must light.
struct LineCase {
    Pixel to;
    std::set<Pixel> pixels;
};

// From (10, 10). Steps along the longer axis; the other coordinate is rounded, halves to the
// smaller coordinate whichever way the line runs.
const LineCase kLines[] = {
    {{14, 12}, {{10, 10}, {11, 10}, {12, 11}, {13, 11}}},
    {{6, 12}, {{10, 10}, {9, 10}, {8, 11}, {7, 11}}},
    {{14, 8}, {{10, 10}, {11, 9}, {12, 9}, {13, 8}}},
    {{6, 8}, {{10, 10}, {9, 9}, {8, 9}, {7, 8}}},
    {{12, 14}, {{10, 10}, {10, 11}, {11, 12}, {11, 13}}},
    {{8, 14}, {{10, 10}, {9, 11}, {9, 12}, {8, 13}}},
    {{12, 6}, {{10, 10}, {10, 9}, {11, 8}, {11, 7}}},
    {{8, 6}, {{10, 10}, {9, 9}, {9, 8}, {8, 7}}},
    {{15, 10}, {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}}},
    {{10, 5}, {{10, 10}, {10, 9}, {10, 8}, {10, 7}, {10, 6}}},
    {{13, 13}, {{10, 10}, {11, 11}, {12, 12}}},
    {{16, 12}, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 11}, {15, 12}}},
    {{10, 10}, {}},
};

// Worked case: to (14, 12) steps x from 10 to 13 while the exact y rises by 0.5 per step; 10.5 and
// 11.5 round down to 10 and 11, giving (11, 10) and (13, 11).
TEST_P(Lines, OnePixelLinesInEveryOctantLeaveOutTheirLastPixel) {
    for (const LineCase& c : kLines) {
        Canvas canvas(32, 32);
        Selected pen(canvas.dc(), gditest::solid_pen(1, 0xFFFFFF));
        ASSERT_TRUE(MoveToEx(canvas.dc(), 10, 10, nullptr));
        ASSERT_TRUE(LineTo(canvas.dc(), c.to.first, c.to.second));
        EXPECT_EQ(pixels_of(canvas, kWhite), c.pixels) << c.to.first << "," << c.to.second;
        // MoveToEx reports the old current position, which LineTo must have moved to the end point
        // even though that pixel is not drawn; the last case, a line of length zero, draws
        // nothing.
        POINT position = {};
        MoveToEx(canvas.dc(), 0, 0, &position);
        EXPECT_EQ(position.x, c.to.first);
        EXPECT_EQ(position.y, c.to.second);
    }
}

TEST_P(Lines, DashesRunOnAcrossTheSegmentsOfAPolyline) {
    const LOGPEN description = {PS_DASH, {1, 0}, 0xFFFFFF};
    Canvas one(64, 4);
    Canvas three(64, 4);
    {
        Selected pen(one.dc(), CreatePenIndirect(&description));
        MoveToEx(one.dc(), 0, 1, nullptr);
        // One segment over the same span the polyline below covers in three.
        LineTo(one.dc(), 60, 1);
    }
    {
        Selected pen(three.dc(), CreatePenIndirect(&description));
        // Joins at x = 7 and x = 30 fall inside dashes and gaps, so the snapshots only match if
        // the dash phase carries on across each join.
        const POINT points[] = {{0, 1}, {7, 1}, {30, 1}, {60, 1}};
        ASSERT_TRUE(Polyline(three.dc(), points, 4));
    }
    for (int x = 0; x < 64; ++x) {
        // PS_DASH: 18 on, 6 off.
        const bool on = x < 60 && x % 24 < 18;
        EXPECT_EQ(one.at(x, 1) == kWhite, on) << x;
    }
    EXPECT_EQ(one.snapshot(), three.snapshot());
}

TEST_P(Lines, WideLinesAreCentredWithTheirCaps) {
    struct CapCase {
        DWORD cap;
        int left;     // first column drawn on the middle row
        int right;    // last column drawn
        bool corner;  // whether the top left corner of the bounding box is drawn
    };
    // Flat caps end at the end points 10 and 30; square and round caps reach three pixels past
    // each end (10 - 3 = 7, 30 + 3 = 33) and differ only at the corners.
    const CapCase cases[] = {
        {PS_ENDCAP_FLAT, 10, 30, true},
        {PS_ENDCAP_SQUARE, 7, 33, true},
        {PS_ENDCAP_ROUND, 7, 33, false},
    };
    for (const CapCase& c : cases) {
        Canvas canvas(48, 24);
        const LOGBRUSH brush = {BS_SOLID, 0xFFFFFF, 0};
        Selected pen(canvas.dc(),
                     ExtCreatePen(PS_GEOMETRIC | PS_SOLID | c.cap, 7, &brush, 0, nullptr));
        MoveToEx(canvas.dc(), 10, 12, nullptr);
        LineTo(canvas.dc(), 30, 12);
        // The bounds start inverted, so the first pixel found sets all four; if nothing is drawn
        // they stay inverted and the checks fail.
        int left = 48, right = -1, top = 24, bottom = -1;
        for (const Pixel& p : pixels_of(canvas, kWhite)) {
            left = std::min(left, p.first);
            right = std::max(right, p.first);
            top = std::min(top, p.second);
            bottom = std::max(bottom, p.second);
        }
        EXPECT_EQ(left, c.left) << c.cap;
        EXPECT_EQ(right, c.right) << c.cap;
        // Half of 7 on each side of row 12.
        EXPECT_EQ(top, 9) << c.cap;
        EXPECT_EQ(bottom, 15) << c.cap;
        // A round cap leaves the corner (7, 9) of the box blank; flat and square caps fill it.
        EXPECT_EQ(canvas.at(c.left, 9) == kWhite, c.corner) << c.cap;
    }
}

// The viewport origin (10, 15) moves the logical line (3, 2)-(27, 11) onto the device line (13,
// 17)-(37, 26) drawn on the plain canvas. The expected set filters that line by device x 20 to 29,
// so the clip rectangle acts in device coordinates.
TEST_P(Lines, ClippingAndTheViewportOriginMoveAndCutTheSamePixels) {
    Canvas plain(40, 40);
    Canvas moved(40, 40);
    {
        Selected pen(plain.dc(), gditest::solid_pen(1, 0xFFFFFF));
        MoveToEx(plain.dc(), 13, 17, nullptr);
        LineTo(plain.dc(), 37, 26);
    }
    {
        Selected pen(moved.dc(), gditest::solid_pen(1, 0xFFFFFF));
        SetViewportOrgEx(moved.dc(), 10, 15, nullptr);
        HRGN clip = CreateRectRgn(20, 0, 30, 40);
        SelectClipRgn(moved.dc(), clip);
        DeleteObject(clip);
        MoveToEx(moved.dc(), 3, 2, nullptr);
        LineTo(moved.dc(), 27, 11);
    }
    std::set<Pixel> expected;
    for (const Pixel& p : pixels_of(plain, kWhite)) {
        if (p.first >= 20 && p.first < 30) expected.insert(p);
    }
    // Guards against a pass on an empty set if the line ever missed the clipped strip.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(pixels_of(moved, kWhite), expected);
}

TEST_P(Lines, LinesFarOutsideTheSurfaceDrawOnlyTheirVisiblePart) {
    Canvas canvas(64, 16);
    Selected pen(canvas.dc(), gditest::solid_pen(1, 0xFFFFFF));
    // Both end points lie a hundred million pixels off the surface; exactly the 64 pixels of row 3
    // must be lit.
    MoveToEx(canvas.dc(), -100000000, 3, nullptr);
    ASSERT_TRUE(LineTo(canvas.dc(), 100000000, 3));
    for (int x = 0; x < 64; ++x) EXPECT_EQ(canvas.at(x, 3), kWhite) << x;
    EXPECT_EQ(canvas.count(kWhite), 64);
}

// Each call below must fail; the final count of zero shows that none drew anything before failing.
TEST_P(Lines, BadInputIsRefusedWithoutDrawing) {
    Canvas canvas(16, 16);
    Selected pen(canvas.dc(), gditest::solid_pen(1, 0xFFFFFF));
    const POINT points[] = {{0, 0}, {10, 10}};
    EXPECT_FALSE(Polyline(canvas.dc(), nullptr, 2));
    EXPECT_FALSE(Polyline(canvas.dc(), points, 1));
    EXPECT_FALSE(Polyline(canvas.dc(), points, 0));
    EXPECT_FALSE(Polyline(canvas.dc(), points, -5));
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    // A far end point of (INT_MAX, INT_MIN) is refused and sets ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(LineTo(canvas.dc(), INT_MAX, INT_MIN));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    const POINT huge[] = {{0, 0}, {INT_MAX, 5}};
    EXPECT_FALSE(Polyline(canvas.dc(), huge, 2));
    EXPECT_FALSE(LineTo(nullptr, 3, 3));
    EXPECT_EQ(canvas.count(kWhite), 0);
}

// With origin (2, 3), logical (1, 1) lands on device (3, 4); the clip rectangle 0..8 is in device
// coordinates.
TEST(Pixels, SetPixelVAndGetPixelFollowTheOriginAndTheClip) {
    Canvas canvas(16, 16);
    SetViewportOrgEx(canvas.dc(), 2, 3, nullptr);
    HRGN clip = CreateRectRgn(0, 0, 8, 8);
    SelectClipRgn(canvas.dc(), clip);
    DeleteObject(clip);
    EXPECT_TRUE(SetPixelV(canvas.dc(), 1, 1, RGB(10, 20, 30)));
    // The canvas word holds red in its third byte, while RGB puts red in the low byte of the
    // COLORREF.
    EXPECT_EQ(canvas.at(3, 4), 0x000A141Eu);
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), RGB(10, 20, 30));
    EXPECT_FALSE(SetPixelV(canvas.dc(), 6, 6, RGB(1, 1, 1)));  // device (8, 9): clipped
    EXPECT_EQ(GetPixel(canvas.dc(), 6, 6), CLR_INVALID);
    // Logical x = -3 is device x = -1, off the surface, so the read fails as well.
    EXPECT_EQ(GetPixel(canvas.dc(), -3, 0), CLR_INVALID);
    // Exactly one pixel was written; every other call left the canvas black.
    EXPECT_EQ(canvas.count(0), 16 * 16 - 1);
}

}  // namespace
