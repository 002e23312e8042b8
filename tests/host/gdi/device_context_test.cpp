// Device contexts and their objects: what a new context holds, what SelectObject hands back,
// when DeleteObject frees, and how foreign or stale handles are refused.
#include "tests/host/gdi/gdi_test_support.h"

namespace {

using gditest::Canvas;

// The second context is made compatible with the first, which tests creation from an existing
// context as well as from null.
TEST(DeviceContext, NewContextHoldsStockObjectsAndPlatformDefaults) {
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(first);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (const UINT type : {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP}) {
        HGDIOBJ object = GetCurrentObject(first, type);
        EXPECT_NE(object, nullptr) << type;
        // Both contexts hold the same handle for each type, so a new context starts with shared
        // stock objects rather than its own copies.
        EXPECT_EQ(object, GetCurrentObject(second, type)) << "stock objects are shared: " << type;
    }
    EXPECT_EQ(GetTextColor(first), 0u);
    // The default background is white without a top byte, 0x00FFFFFF, and the default text colour
    // is black, 0.
    EXPECT_EQ(GetBkColor(first), 0x00FFFFFFu);
    EXPECT_EQ(GetBkMode(first), OPAQUE);
    // The origin is preset to (7, 7), so reading zeros proves GetViewportOrgEx wrote them.
    POINT origin = {7, 7};
    EXPECT_TRUE(GetViewportOrgEx(first, &origin));
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    EXPECT_EQ(GetDeviceCaps(first, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(first, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(first, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(first, HORZRES), 1);  // the 1 x 1 stock bitmap
    EXPECT_TRUE(DeleteDC(second));
    EXPECT_TRUE(DeleteDC(first));
}

// The stock brush is white and the stock pen black: a pattern copy and an arc show them.
TEST(DeviceContext, StockBrushIsWhiteAndStockPenBlack) {
    Canvas canvas(12, 12);
    // Every pixel starts as 0x12345678, so a count of 144 = 12 * 12 for 0x00FFFFFF proves PATCOPY
    // with the stock brush overwrote them all.
    canvas.fill(0x12345678);
    ASSERT_TRUE(BitBlt(canvas.dc(), 0, 0, 12, 12, nullptr, 0, 0, PATCOPY));
    EXPECT_EQ(canvas.count(0x00FFFFFF), 144);
    // After the white fill no pixel is zero, so any zero word can only come from the arc. Its
    // coinciding radials draw the whole ellipse.
    ASSERT_TRUE(Arc(canvas.dc(), 1, 1, 11, 11, 11, 6, 11, 6));
    EXPECT_GT(canvas.count(0x00000000), 0);
}

TEST(DeviceContext, SelectObjectReturnsWhatWasSelected) {
    Canvas canvas(4, 4);
    HDC dc = canvas.dc();
    HGDIOBJ stock_pen = GetCurrentObject(dc, OBJ_PEN);
    HGDIOBJ stock_brush = GetCurrentObject(dc, OBJ_BRUSH);
    HPEN pen = gditest::solid_pen(1, RGB(1, 2, 3));
    const LOGBRUSH brush_description = {BS_SOLID, RGB(4, 5, 6), 0};
    HBRUSH brush = CreateBrushIndirect(&brush_description);

    // Each SelectObject returns the previous object of the same type. Selecting the brush leaves
    // the pen slot alone, so the stock handles come back in turn.
    EXPECT_EQ(SelectObject(dc, pen), stock_pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(SelectObject(dc, brush), stock_brush);
    EXPECT_EQ(SelectObject(dc, stock_pen), pen);
    EXPECT_EQ(SelectObject(dc, stock_brush), brush);
    // Both objects were deselected on the two lines above; while selected, DeleteObject would
    // refuse them.
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(DeviceContext, SelectingRegionSetsClipAndReturnsItsType) {
    Canvas canvas(10, 10);
    HRGN region = CreateRectRgn(2, 3, 6, 8);
    // The region has zero width, from 5 to 5, which is why selecting it reports NULLREGION.
    HRGN empty = CreateRectRgn(5, 5, 5, 9);
    // For a region, SelectObject returns the region's type cast to a handle, not the previous
    // object, hence the cast to compare with SIMPLEREGION.
    EXPECT_EQ(reinterpret_cast<intptr_t>(SelectObject(canvas.dc(), region)), SIMPLEREGION);
    RECT box = {};
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 3);
    EXPECT_EQ(box.right, 6);
    EXPECT_EQ(box.bottom, 8);
    EXPECT_EQ(reinterpret_cast<intptr_t>(SelectObject(canvas.dc(), empty)), NULLREGION);
    // The region was copied: it is not selected and can be deleted at once.
    EXPECT_TRUE(DeleteObject(region));
    EXPECT_TRUE(DeleteObject(empty));
}

TEST(DeviceContext, BitmapGoesIntoOneContextAtATime) {
    Canvas canvas(4, 4);
    HDC other = CreateCompatibleDC(nullptr);
    // The canvas's DIB section is selected into canvas.dc() at this point.
    HGDIOBJ bitmap = GetCurrentObject(canvas.dc(), OBJ_BITMAP);
    // The last error is cleared first, so the code read back can only come from the call being
    // tested.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The failed select leaves `other` holding its own bitmap.
    EXPECT_NE(GetCurrentObject(other, OBJ_BITMAP), bitmap);
    DeleteDC(other);
}

TEST(DeviceContext, StockObjectsSurviveDeleteObject) {
    HDC dc = CreateCompatibleDC(nullptr);
    for (const UINT type : {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP}) {
        HGDIOBJ stock = GetCurrentObject(dc, type);
        // DeleteObject reports success on a stock object, yet the object stays selected and
        // usable.
        EXPECT_TRUE(DeleteObject(stock)) << type;
        EXPECT_EQ(GetCurrentObject(dc, type), stock) << type;
    }
    HDC later = CreateCompatibleDC(nullptr);
    // The stock pen can still be selected into a new context. Since the stock pen is already that
    // context's pen, the call returns the same handle.
    EXPECT_EQ(SelectObject(later, GetCurrentObject(dc, OBJ_PEN)), GetCurrentObject(dc, OBJ_PEN));
    DeleteDC(later);
    DeleteDC(dc);
}

// A selected object is refused and stays usable; once deselected (or its context deleted) it
// can be deleted.
TEST(DeviceContext, SelectedObjectIsNotDeleted) {
    Canvas canvas(8, 8);
    HPEN pen = gditest::solid_pen(1, RGB(255, 0, 0));
    // This keeps the stock pen, which is later selected back so that the custom pen can be
    // deleted.
    HGDIOBJ stock_pen = SelectObject(canvas.dc(), pen);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(DeleteObject(pen));
    // A selected object is refused with ERROR_INVALID_PARAMETER, whereas a stale handle below gets
    // ERROR_INVALID_HANDLE.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), pen);
    ASSERT_TRUE(Arc(canvas.dc(), 0, 0, 8, 8, 8, 4, 8, 4));
    // RGB(255, 0, 0) is stored in the DIB as 0x00FF0000.
    EXPECT_GT(canvas.count(0x00FF0000), 0);
    SelectObject(canvas.dc(), stock_pen);
    EXPECT_TRUE(DeleteObject(pen));

    HDC dc = CreateCompatibleDC(nullptr);
    HPEN held = gditest::solid_pen(3, 0);
    SelectObject(dc, held);
    EXPECT_FALSE(DeleteObject(held));
    // Deleting the context releases the pen it holds, so the next delete succeeds without
    // selecting anything back.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(held));
}

TEST(DeviceContext, BitmapSelectedIntoContextKeepsItsMemory) {
    // The bitmap is 4 x 4 and top-down, so word 15 is its last pixel.
    const BITMAPINFO info = gditest::describe_dib(4, -4);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ stock = SelectObject(dc, bitmap);
    EXPECT_FALSE(DeleteObject(bitmap));
    ASSERT_TRUE(BitBlt(dc, 0, 0, 4, 4, nullptr, 0, 0, WHITENESS));
    // The blit reached the section's memory through the context while DeleteObject was refusing
    // the bitmap.
    EXPECT_EQ(static_cast<uint32_t*>(bits)[15], 0xFFFFFFFFu);
    // Selecting the stock bitmap back returns the section, after which the section can be deleted.
    EXPECT_EQ(SelectObject(dc, stock), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(dc);
}

TEST(DeviceContext, StaleAndForeignHandlesAreRefused) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = gditest::solid_pen(1, 0);
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    // This pen is made before anything is freed, so it stays valid for the select on the stale
    // context and is deleted at the end.
    HPEN spare = gditest::solid_pen(1, 0);
    int not_an_object = 0;
    // The address of a stack int, which no GDI call handed out.
    auto* foreign = reinterpret_cast<HGDIOBJ>(&not_an_object);

    struct Case {
        const char* name;
        bool refused;
    };
    SetLastError(ERROR_SUCCESS);
    // Each call runs once while the array is built, in this order, before any check. Each failing
    // case is then reported by its name.
    const Case cases[] = {
        {"pen as device context", DeleteDC(reinterpret_cast<HDC>(pen)) == FALSE},
        {"device context as object", DeleteObject(reinterpret_cast<HGDIOBJ>(dc)) == FALSE},
        {"foreign object", DeleteObject(foreign) == FALSE},
        {"select foreign", SelectObject(dc, foreign) == nullptr},
        {"select device context", SelectObject(dc, reinterpret_cast<HGDIOBJ>(dc)) == nullptr},
        {"clip with a pen", SelectClipRgn(dc, reinterpret_cast<HRGN>(pen)) == RGN_ERROR},
        {"unknown object type", GetCurrentObject(dc, OBJ_REGION) == nullptr},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.refused) << c.name;

    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(region));
    EXPECT_TRUE(DeleteDC(dc));
    // Now stale (nothing has been allocated since, so no new object sits at their addresses).
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(DeleteObject(pen));
    // A handle that was already deleted gives ERROR_INVALID_HANDLE.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(DeleteDC(dc));
    // Each call reports failure in its own way: CLR_INVALID, 0, FALSE or nullptr.
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), 0);
    EXPECT_FALSE(SetViewportOrgEx(dc, 1, 1, nullptr));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), nullptr);
    EXPECT_EQ(SelectObject(dc, spare), nullptr);
    EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, nullptr, 0, 0, BLACKNESS));
    EXPECT_FALSE(Arc(dc, 0, 0, 4, 4, 0, 0, 0, 0));
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 0);
    EXPECT_EQ(CreateCompatibleDC(dc), nullptr);
    // Only the last call's error is checked, and the last error is not cleared between these
    // calls.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(DeleteObject(spare));
}

TEST(DeviceContext, StateSettersReturnPreviousValues) {
    HDC dc = CreateCompatibleDC(nullptr);
    // The default text colour is black. The value is returned exactly as it was set, high byte
    // 0x80 included.
    EXPECT_EQ(SetTextColor(dc, 0x80563412), 0u);
    EXPECT_EQ(SetTextColor(dc, 1), 0x80563412u);
    EXPECT_EQ(SetBkColor(dc, 0x00A8A8A8), 0x00FFFFFFu);
    EXPECT_EQ(GetBkColor(dc), 0x00A8A8A8u);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    SetLastError(ERROR_SUCCESS);
    // 7 is neither OPAQUE nor TRANSPARENT, so the call returns 0 with ERROR_INVALID_PARAMETER and
    // the mode stays TRANSPARENT.
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    // The default stretch mode is BLACKONWHITE. Mode 0 is refused with 0.
    EXPECT_EQ(SetStretchBltMode(dc, COLORONCOLOR), BLACKONWHITE);
    EXPECT_EQ(SetStretchBltMode(dc, 0), 0);
    POINT previous = {};
    EXPECT_TRUE(SetViewportOrgEx(dc, 5, -6, &previous));
    // The second call overwrites `previous` with the origin set by the first, (5, -6).
    EXPECT_TRUE(SetViewportOrgEx(dc, 0, 0, &previous));
    EXPECT_EQ(previous.x, 5);
    EXPECT_EQ(previous.y, -6);
    DeleteDC(dc);
}

}  // namespace
