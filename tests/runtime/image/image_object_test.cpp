// The image object: defaults of a new image, sizes, re-creation, copying, size queries, and
// images whose creation failed.
#include "tests/runtime/image/graph_fixture.h"

namespace imagetest {
namespace {

using ImageObject = GraphFixture;

// A new image must have its device context agree with its fields: the text colour is the pen
// colour and the background colour is back_color.
TEST_F(ImageObject, NewImageHasTheDefaults) {
    PIMAGE img = newimage(20, 10);
    EXPECT_EQ(img->type_tag, IMAGE_TYPE_TAG);
    EXPECT_EQ(img->width, 20);
    EXPECT_EQ(img->height, 10);
    // 20 x 10 gives 200 pixel words, all zero.
    EXPECT_EQ(pixelsof(img), std::vector<uint32_t>(200, 0u));
    EXPECT_EQ(img->pen_color, 0xA8A8A8u);
    EXPECT_EQ(img->back_color, 0u);
    EXPECT_EQ(img->fill_color, 0u);
    EXPECT_EQ(img->pen_style, 0);
    EXPECT_EQ(img->pen_pattern, 0);
    EXPECT_EQ(img->pen_thickness, 1);
    EXPECT_EQ(img->pen_thickness_f, 1.0f);
    EXPECT_EQ(img->text_anchor_h, 0);
    EXPECT_EQ(img->text_anchor_v, 2);
    EXPECT_EQ(img->option_flag, 0);
    EXPECT_EQ(img->view_left, 0);
    EXPECT_EQ(img->view_top, 0);
    EXPECT_EQ(img->view_right, 20);
    EXPECT_EQ(img->view_bottom, 10);
    EXPECT_EQ(img->view_clip, 1);
    EXPECT_EQ(img->attached_object, nullptr);
    EXPECT_EQ(img->owned_object, nullptr);
    EXPECT_EQ(GetTextColor(img->hdc), 0xA8A8A8u);
    EXPECT_EQ(GetBkColor(img->hdc), 0u);
    EXPECT_EQ(GetBkMode(img->hdc), OPAQUE);
    POINT origin = {-1, -1};
    ASSERT_TRUE(GetViewportOrgEx(img->hdc, &origin));
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    freeimage(img);
}

// Each dimension below 1 is raised to 1 on its own, e.g. 3x0 becomes 3x1 and -1x7 becomes 1x7;
// newimage() with no size gives 1x1.
TEST_F(ImageObject, NewImageRaisesSizesBelowOne) {
    struct Case {
        int width, height, want_width, want_height;
    };
    const Case cases[] = {
        {0, -5, 1, 1}, {3, 0, 3, 1}, {-1, 7, 1, 7}, {1, 1, 1, 1}, {64, 48, 64, 48}};
    for (const Case& c : cases) {
        PIMAGE img = newimage(c.width, c.height);
        EXPECT_EQ(img->width, c.want_width) << c.width << "x" << c.height;
        EXPECT_EQ(img->height, c.want_height) << c.width << "x" << c.height;
        freeimage(img);
    }
    PIMAGE plain = newimage();
    EXPECT_EQ(plain->width, 1);
    EXPECT_EQ(plain->height, 1);
    freeimage(plain);
}

// Re-creation keeps the device context and the pen, fills the new surface with the back colour and
// resets the view rect to the new full size.
TEST_F(ImageObject, CreateImageKeepsSettingsAndClearsToTheBackground) {
    PIMAGE img = newimage(5, 5);
    HDC dc = img->hdc;
    setpencolor(0x123456, img);
    setbackcolor(0x0000FF, img);
    setviewrect(1, 1, 3, 3, 0, img);
    ASSERT_EQ(img->createimage(30, 20), 0);
    EXPECT_EQ(img->width, 30);
    EXPECT_EQ(img->height, 20);
    EXPECT_EQ(img->hdc, dc);
    // 30 x 20 = 600 words, each the back colour 0x0000FF set before re-creation.
    EXPECT_EQ(pixelsof(img), std::vector<uint32_t>(600, 0x0000FFu));
    EXPECT_EQ(img->pen_color, 0x123456u);
    // GetTextColor returns a COLORREF, whose byte order is the reverse of the pen word: 0x123456
    // reads back as 0x563412.
    EXPECT_EQ(GetTextColor(img->hdc), 0x563412u);
    EXPECT_EQ(img->view_right, 30);
    EXPECT_EQ(img->view_bottom, 20);
    EXPECT_EQ(img->view_clip, 1);
    freeimage(img);
}

// The memory of a freed image is handed out again: on a black background, a new image must still
// be black wherever that memory was drawn on.
TEST_F(ImageObject, NewImageOnFreedMemoryIsBlack) {
    PIMAGE img = newimage(5, 5);
    // This 100x50 block is drawn with coordinate words and freed, then img grows to exactly that
    // size. All 5000 of its words must still be 0 whatever memory it gets.
    PIMAGE drawn = newimage(100, 50);
    fillwith(drawn, coordinateword);
    freeimage(drawn);
    ASSERT_EQ(img->createimage(100, 50), 0);
    EXPECT_EQ(pixelsof(img), std::vector<uint32_t>(5000, 0u));
    freeimage(img);
}

// A refused size returns nonzero and leaves width, height and pixels as they were; after each
// refusal the test finds view_right 0 and clipping off.
TEST_F(ImageObject, CreateImageRefusesSizesBelowOneAndKeepsTheSurface) {
    PIMAGE img = newimage(8, 6);
    fillwith(img, coordinateword);
    const std::vector<uint32_t> before = pixelsof(img);
    const int sizes[][2] = {{0, 10}, {10, 0}, {-3, 4}, {4, -3}};
    for (const auto& size : sizes) {
        EXPECT_NE(img->createimage(size[0], size[1]), 0) << size[0] << "x" << size[1];
        EXPECT_EQ(img->width, 8);
        EXPECT_EQ(img->height, 6);
        EXPECT_EQ(pixelsof(img), before);
        EXPECT_EQ(img->view_right, 0);
        EXPECT_EQ(img->view_clip, 0);
    }
    freeimage(img);
}

// copyimage takes the source's size and pixels but keeps the destination's own pen. The second
// copy goes into a destination whose size already matches, and it must still pick up the changed
// pixels.
TEST_F(ImageObject, CopyImageResizesToTheSourceAndKeepsItsOwnSettings) {
    PIMAGE src = newimage(kGraphWidth, kGraphHeight);
    fillwith(src, coordinateword);
    PIMAGE dst = newimage(10, 10);
    setpencolor(0x00FF00, dst);
    dst->copyimage(src);
    EXPECT_EQ(dst->width, kGraphWidth);
    EXPECT_EQ(dst->height, kGraphHeight);
    EXPECT_EQ(pixelsof(dst), pixelsof(src));
    EXPECT_EQ(dst->pen_color, 0x00FF00u);

    fillwith(src, [](int x, int y) { return static_cast<uint32_t>(x * y); });
    dst->copyimage(src);
    EXPECT_EQ(pixelsof(dst), pixelsof(src));
    freeimage(src);
    freeimage(dst);
}

// A null source resolves to page 0 and leaves the mark at 255. Page 2 is a page value that was
// never created, so it names no image, the copy is skipped and the destination stays 4 wide.
TEST_F(ImageObject, CopyImageResolvesItsSourceAsAnImageArgument) {
    fillwith(page(0), coordinateword);
    PIMAGE dst = newimage(3, 3);
    dst->copyimage(nullptr);
    EXPECT_EQ(pixelsof(dst), pixelsof(page(0)));
    EXPECT_EQ(mark(), 255);

    PIMAGE other = newimage(4, 4);
    other->copyimage(reinterpret_cast<PIMAGE>(2));  // page 2 was never created
    EXPECT_EQ(other->width, 4);
    freeimage(dst);
    freeimage(other);
}

// Null and page value 16 (low bits 0) both resolve to page 0, which is 640x480. Value 3 names page
// 3, which was never created, so both sizes are 0; no size query lowers the mark.
TEST_F(ImageObject, SizeQueriesFollowTheImageArgumentRule) {
    PIMAGE img = newimage(33, 44);
    EXPECT_EQ(imagewidth(img), 33);
    EXPECT_EQ(imageheight(img), 44);
    EXPECT_EQ(imagewidth(nullptr), kGraphWidth);
    EXPECT_EQ(imageheight(nullptr), kGraphHeight);
    EXPECT_EQ(imagewidth(reinterpret_cast<PIMAGE>(16)), kGraphWidth);
    EXPECT_EQ(imagewidth(reinterpret_cast<PIMAGE>(3)), 0);
    EXPECT_EQ(imageheight(reinterpret_cast<PIMAGE>(3)), 0);
    EXPECT_EQ(mark(), 255);
    freeimage(img);
}

// Null and page values are not freed: value 1 names an uncreated page, and page 0, named by 16,
// still answers 640 afterwards.
TEST_F(ImageObject, FreeImageIgnoresNullAndPageValues) {
    freeimage(nullptr);
    freeimage(reinterpret_cast<PIMAGE>(1));
    freeimage(reinterpret_cast<PIMAGE>(16));
    EXPECT_EQ(imagewidth(reinterpret_cast<PIMAGE>(16)), kGraphWidth);
}

// new IMAGE(0, 0) yields a record with no device context and zero size. Every setter, drawer and
// blit with it on either side must return without changing img. Settings that need no device
// context are still stored.
TEST_F(ImageObject, ImageWhoseCreationFailedIsSafeEverywhere) {
    IMAGE* failed = new IMAGE(0, 0);  // the surface is refused, the context released
    ASSERT_EQ(failed->hdc, nullptr);
    ASSERT_EQ(failed->width, 0);
    ASSERT_EQ(failed->height, 0);
    PIMAGE img = newimage(16, 16);
    fillwith(img, coordinateword);
    const std::vector<uint32_t> before = pixelsof(img);

    setpencolor(0xFF, failed);
    setpenstyle(7, 0x00FF, 3, failed);
    setbrushstyle(2, 0xFF, failed);
    setbackcolor(0xFF, failed);
    setbackcolorraw(0xFF, failed);
    setviewrect(1, 2, 3, 4, 1, failed);
    settextanchor(1, 1, failed);
    setoptionflag(1, failed);
    clearimage(failed);
    drawarc(5, 5, 0, 90, 3, 3, failed);
    drawcircle(5, 5, 3, failed);
    EXPECT_EQ(pixelat(0, 0, failed), 0u);
    EXPECT_EQ(imagewidth(failed), 0);
    failed->putimage(img, 0, 0, SRCCOPY);
    failed->putimage(img, 0, 0, 16, 16, 0, 0, SRCCOPY);
    failed->putimage(img, 0, 0, 16, 16, 0, 0, 4, 4, SRCCOPY);
    failed->putimage_alphablend(img, 0, 0, 200, 0, 0, 0, 0);
    img->putimage_alphablend(img, 0, 0, failed, 0, 0, 0, 0);
    img->putimage(failed, 0, 0, SRCCOPY);
    img->putimage_alphablend(failed, 0, 0, 255, 0, 0, 0, 0);
    failed->copyimage(img);
    img->copyimage(failed);
    // Even as the draw target, a null-argument clear through it leaves img unchanged.
    setdrawtarget(failed);
    clearimage(nullptr);
    setdrawtarget(nullptr);
    EXPECT_EQ(pixelsof(img), before);
    EXPECT_EQ(failed->width, 0);
    EXPECT_EQ(failed->pen_thickness, 3);  // stored without a device context
    EXPECT_EQ(failed->fill_color, 0xFFu);
    freeimage(failed);
    freeimage(img);
}

}  // namespace
}  // namespace imagetest
