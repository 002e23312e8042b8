// Brushes as BitBlt patterns: solid colours, the six hatches on an 8 x 8 cell aligned to the
// device origin, with gaps in the background colour (OPAQUE) or left alone (TRANSPARENT).
#include "tests/host/gdi/gdi_test_support.h"

namespace {

using gditest::Canvas;
using gditest::Selected;

constexpr uint32_t kUnderneath = 0x11111111;
constexpr COLORREF kLineColour = RGB(0, 0, 255);
constexpr uint32_t kLinePixel = 0x000000FF;
constexpr COLORREF kBackground = RGB(0, 255, 0);
constexpr uint32_t kBackgroundPixel = 0x0000FF00;

HBRUSH hatched(int style) {
    const LOGBRUSH description = {BS_HATCHED, kLineColour, static_cast<ULONG_PTR>(style)};
    return CreateBrushIndirect(&description);
}

// PATCOPY of (2, 3, 19, 15) with the viewport origin at (5, 6): the cell stays on the device
// grid, the gaps take the background colour or keep what was there.
TEST(BrushHatch, HatchesAreAlignedToTheDeviceOriginWithGapsByBackgroundMode) {
    for (const int mode : {OPAQUE, TRANSPARENT}) {
        for (const gditest::Hatch& hatch : gditest::kHatches) {
            SCOPED_TRACE(::testing::Message() << "style " << hatch.style << " mode " << mode);
            Canvas canvas(40, 32);
            canvas.fill(kUnderneath);
            Selected brush(canvas.dc(), hatched(hatch.style));
            SetBkColor(canvas.dc(), kBackground);
            SetBkMode(canvas.dc(), mode);
            SetViewportOrgEx(canvas.dc(), 5, 6, nullptr);
            ASSERT_TRUE(BitBlt(canvas.dc(), 2, 3, 19, 15, nullptr, 0, 0, PATCOPY));
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 40; ++x) {
                    const bool inside = x >= 7 && x < 26 && y >= 9 && y < 24;
                    const bool line = gditest::hatch_line(hatch.style, x, y);
                    uint32_t expected = kUnderneath;
                    if (inside && line) expected = kLinePixel;
                    if (inside && !line && mode == OPAQUE) expected = kBackgroundPixel;
                    ASSERT_EQ(canvas.at(x, y), expected) << x << "," << y;
                }
            }
        }
    }
}

// Other operations with a transparent hatch leave the gaps alone too.
TEST(BrushHatch, TransparentGapsAreLeftAloneByAnyPatternOperation) {
    Canvas canvas(16, 16);
    canvas.fill(kUnderneath);
    Selected brush(canvas.dc(), hatched(HS_CROSS));
    SetBkMode(canvas.dc(), TRANSPARENT);
    ASSERT_TRUE(BitBlt(canvas.dc(), 0, 0, 16, 16, nullptr, 0, 0, PATINVERT));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool line = x % 8 == 0 || y % 8 == 0;
            EXPECT_EQ(canvas.at(x, y), line ? (kUnderneath ^ kLinePixel) : kUnderneath);
        }
    }
}

TEST(BrushHatch, SolidBrushColourRoundTripsAndHollowBrushLeavesAlone) {
    Canvas canvas(8, 8);
    const LOGBRUSH solid = {BS_SOLID, 0x80563412, 0};
    {
        Selected brush(canvas.dc(), CreateBrushIndirect(&solid));
        ASSERT_TRUE(BitBlt(canvas.dc(), 0, 0, 8, 8, nullptr, 0, 0, PATCOPY));
    }
    EXPECT_EQ(canvas.count(0x80123456), 64);
    const LOGBRUSH hollow = {BS_NULL, 0, 0};
    Selected brush(canvas.dc(), CreateBrushIndirect(&hollow));
    ASSERT_TRUE(BitBlt(canvas.dc(), 0, 0, 8, 8, nullptr, 0, 0, PATCOPY));
    EXPECT_EQ(canvas.count(0x80123456), 64);
}

TEST(BrushHatch, BrushesThatCannotBeMadeAreRefused) {
    const LOGBRUSH unknown_hatch = {BS_HATCHED, 0, 6};
    const LOGBRUSH unknown_style = {9, 0, 0};
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateBrushIndirect(&unknown_hatch), nullptr);
    EXPECT_EQ(CreateBrushIndirect(&unknown_style), nullptr);
    EXPECT_EQ(CreateBrushIndirect(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
