// The image argument rule (null, page values, images), pages, the draw target, the update mark
// that null arguments lower, and the window view.
#include "tests/runtime/image/graph_fixture.h"

namespace imagetest {
namespace {

using PagesAndTargets = GraphFixture;

// Turns a small integer into the PIMAGE that the image argument rule reads as a page number by its
// low four bits.
PIMAGE pagevalue(uintptr_t value) {
    return reinterpret_cast<PIMAGE>(value);
}

// Each operation once on an image argument, with the change of the update mark that a null
// argument makes.
TEST_F(PagesAndTargets, NullArgumentsLowerTheUpdateMarkOfDrawingOperations) {
    // The helper images give the blit cases a source, a per-pixel opacity image and a copy
    // destination, none of them the argument under test.
    PIMAGE source = newimage(4, 4);
    PIMAGE opacity = newimage(4, 4);
    PIMAGE copy = newimage(4, 4);
    struct Case {
        const char* name;
        std::function<void(PIMAGE)> call;
        // What the null form does to the mark: -1 where it lowers it, 0 for the style, anchor and
        // read-only calls that leave it.
        int change;
    };
    const Case cases[] = {
        {"setpencolor", [](PIMAGE p) { setpencolor(0x10, p); }, -1},
        {"setbackcolor", [](PIMAGE p) { setbackcolor(0, p); }, -1},
        {"setbackcolorraw", [](PIMAGE p) { setbackcolorraw(0, p); }, -1},
        {"setviewrect", [](PIMAGE p) { setviewrect(0, 0, 640, 480, 1, p); }, -1},
        {"setoptionflag", [](PIMAGE p) { setoptionflag(0, p); }, -1},
        {"setpenstyle", [](PIMAGE p) { setpenstyle(0, 0, 3, p); }, 0},
        {"setbrushstyle", [](PIMAGE p) { setbrushstyle(1, 0, p); }, 0},
        {"settextanchor", [](PIMAGE p) { settextanchor(0, 2, p); }, 0},
        {"clearimage", [](PIMAGE p) { clearimage(p); }, -1},
        {"drawarc", [](PIMAGE p) { drawarc(50, 50, 0, 90, 10, 10, p); }, -1},
        {"drawcircle", [](PIMAGE p) { drawcircle(50, 50, 10, p); }, -1},
        {"pixelat", [](PIMAGE p) { pixelat(1, 1, p); }, 0},
        {"putimage", [&](PIMAGE p) { source->putimage(p, 0, 0, SRCCOPY); }, -1},
        {"putimage block", [&](PIMAGE p) { source->putimage(p, 0, 0, 2, 2, 1, 1, SRCCOPY); }, -1},
        {"putimage stretched",
         [&](PIMAGE p) { source->putimage(p, 0, 0, 8, 8, 0, 0, 4, 4, SRCCOPY); }, -1},
        {"putimage_alphablend",
         [&](PIMAGE p) { source->putimage_alphablend(p, 0, 0, 9, 0, 0, 0, 0); }, -1},
        {"putimage_alphablend per pixel",
         [&](PIMAGE p) { source->putimage_alphablend(p, 0, 0, opacity, 0, 0, 0, 0); }, -1},
        {"imagewidth", [](PIMAGE p) { imagewidth(p); }, 0},
        {"imageheight", [](PIMAGE p) { imageheight(p); }, 0},
        {"copyimage source", [&](PIMAGE p) { copy->copyimage(p); }, 0},
    };
    // The mark is reset once per case and checked twice. After the null call it must have moved by
    // change, and the page-value and image calls that follow must not move it further, e.g.
    // setpencolor goes 100, then 99, and stays at 99.
    for (const Case& c : cases) {
        zorcontext->update_mark = 100;
        c.call(nullptr);
        EXPECT_EQ(mark(), 100 + c.change) << c.name << " with null";
        c.call(pagevalue(16));
        c.call(pagevalue(1));
        c.call(page(0));
        EXPECT_EQ(mark(), 100 + c.change) << c.name << " with a page value or an image";
    }
    freeimage(source);
    freeimage(opacity);
    freeimage(copy);
}

// The mark falls by one per null-argument draw with no floor: from 1, three clears reach -2.
TEST_F(PagesAndTargets, MarkMayRunBelowZero) {
    zorcontext->update_mark = 1;
    clearimage(nullptr);
    clearimage(nullptr);
    clearimage(nullptr);
    EXPECT_EQ(mark(), -2);
}

// Only pages 0, 1 and 3 exist here. A value names a page by its low four bits: 17 is page 1 and 19
// is page 3. Values 2 and 18 name page 2, which was never created, and low bits 4 to 15 name no
// page at all.
TEST_F(PagesAndTargets, SmallValuesNamePagesByTheirLowFourBits) {
    setdrawpage(1);
    setdrawpage(3);
    setdrawpage(0);
    struct Case {
        uintptr_t value;
        int page;  // -1: no image
    };
    const Case cases[] = {{1, 1},  {2, -1}, {3, 3},  {16, 0},  {17, 1},  {18, -1},
                          {19, 3}, {4, -1}, {7, -1}, {15, -1}, {20, -1}, {31, -1}};
    for (const Case& c : cases) {
        const PIMAGE named = pagevalue(c.value);
        if (c.page < 0) {
            EXPECT_EQ(imagewidth(named), 0) << c.value;
            EXPECT_EQ(pixelat(0, 0, named), 0u) << c.value;
            setbackcolor(0x123456, named);
            clearimage(named);
            continue;
        }
        // Each page gets a distinct raw back colour, 0x100 times the value; e.g. value 17 puts
        // 0x001100 on page 1. It must read back through the value and directly from the page.
        setbackcolorraw(0x000100 * c.value, named);
        clearimage(named);
        EXPECT_EQ(pixelat(5, 5, named), 0x000100u * c.value) << c.value;
        EXPECT_EQ(at(page(c.page), 5, 5), 0x000100u * c.value) << c.value;
    }
    // The colour set through values naming no image must have reached no page, and no page-value
    // call lowered the mark.
    for (PIMAGE p : zorcontext->pages) {
        if (p == nullptr) continue;
        EXPECT_NE(p->back_color, 0x123456u);
    }
    EXPECT_EQ(mark(), 255);
}

// setdrawpage creates page 1 on first use, black and 640x480, and moves active_dc to it.
// clearimage(nullptr) still clears page 0 until setdrawtarget(nullptr) moves the target to the
// draw page.
TEST_F(PagesAndTargets, DrawPageCreatesThePageButLeavesTheTarget) {
    HDC page0_dc = page(0)->hdc;
    EXPECT_EQ(zorcontext->active_dc, page0_dc);
    EXPECT_EQ(page(1), nullptr);
    setdrawpage(1);
    ASSERT_NE(page(1), nullptr);
    EXPECT_EQ(page(1)->width, kGraphWidth);
    EXPECT_EQ(page(1)->height, kGraphHeight);
    EXPECT_EQ(pixelsof(page(1)), std::vector<uint32_t>(kGraphWidth * kGraphHeight, 0u));
    EXPECT_EQ(zorcontext->active_page, 1);
    EXPECT_EQ(zorcontext->active_dc, page(1)->hdc);

    setbackcolorraw(0x0000FF, page(0));
    setbackcolorraw(0x00FF00, page(1));
    clearimage(nullptr);
    EXPECT_EQ(at(page(0), 0, 0), 0x0000FFu);
    EXPECT_EQ(at(page(1), 0, 0), 0u);
    setdrawtarget(nullptr);
    clearimage(nullptr);
    EXPECT_EQ(at(page(1), 0, 0), 0x00FF00u);

    PIMAGE before = page(1);
    setdrawpage(0);
    setdrawpage(1);
    EXPECT_EQ(page(1), before);
    EXPECT_EQ(at(page(1), 0, 0), 0x00FF00u);
    EXPECT_EQ(zorcontext->active_dc, before->hdc);  // only a page's creation moves it
}

// setshowpage creates page 2 and drops the mark to 0 while active_dc stays on page 0; showing page
// 0 again zeroes the mark once more.
TEST_F(PagesAndTargets, ShowPageCreatesThePageAndAsksForPresentation) {
    setshowpage(2);
    ASSERT_NE(page(2), nullptr);
    EXPECT_EQ(page(2)->width, kGraphWidth);
    EXPECT_EQ(zorcontext->visual_page, 2);
    EXPECT_EQ(mark(), 0);
    EXPECT_EQ(zorcontext->active_dc, page(0)->hdc);
    zorcontext->update_mark = 255;
    setshowpage(0);
    EXPECT_EQ(mark(), 0);
    EXPECT_EQ(zorcontext->visual_page, 0);
}

// Numbers outside 0..3, INT_MIN included (written as -2147483647 - 1 to stay an int), select
// nothing, create no page and leave the mark at 255.
TEST_F(PagesAndTargets, PageNumbersOutsideTheFourAreRefused) {
    const int numbers[] = {-1, 4, 16, 1000, -2147483647 - 1};
    for (int n : numbers) {
        setdrawpage(n);
        setshowpage(n);
    }
    EXPECT_EQ(zorcontext->active_page, 0);
    EXPECT_EQ(zorcontext->visual_page, 0);
    EXPECT_EQ(mark(), 255);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(page(i), nullptr);
}

// While an image is the draw target, null arguments mean that image. Clearing the target sends
// them to the current draw page, which here is page 2, chosen just before.
TEST_F(PagesAndTargets, DrawTargetRedirectsNullArguments) {
    EXPECT_EQ(getdrawtarget(), nullptr);
    PIMAGE img = newimage(10, 10);
    EXPECT_EQ(setdrawtarget(img), 0);
    EXPECT_EQ(getdrawtarget(), img);
    setbackcolorraw(0x00ABCDEF, nullptr);
    clearimage(nullptr);
    EXPECT_EQ(at(img, 9, 9), 0x00ABCDEFu);
    EXPECT_EQ(at(page(0), 9, 9), 0u);
    EXPECT_EQ(imagewidth(nullptr), 10);

    setdrawpage(2);
    EXPECT_EQ(setdrawtarget(nullptr), 0);
    EXPECT_EQ(getdrawtarget(), nullptr);
    EXPECT_EQ(zorcontext->current_target, page(2));
    freeimage(img);
}

// Reading from a page that was never created gives 0 and does not create it.
TEST_F(PagesAndTargets, PixelAtOfAPageNeverSelectedIsZero) {
    EXPECT_EQ(pixelat(0, 0, pagevalue(3)), 0u);
    EXPECT_EQ(page(3), nullptr);
}

// The first call may or may not lower the mark, so later changes are measured from after_first; an
// identical repeat changes nothing.
TEST_F(PagesAndTargets, WindowViewLowersTheMarkOnlyWhenSomethingChanged) {
    setwindowview(0, 0, kGraphWidth, kGraphHeight);
    const int after_first = mark();
    setwindowview(0, 0, kGraphWidth, kGraphHeight);
    EXPECT_EQ(mark(), after_first);
    // The last two numbers are right and bottom edges: 650-10 by 500-20 is still 640x480, so only
    // the origin moved.
    setwindowview(10, 20, 650, 500);  // origin moved, size kept
    EXPECT_EQ(mark(), after_first - 1);
    EXPECT_EQ(zorcontext->view_x, 10);
    EXPECT_EQ(zorcontext->view_y, 20);
    EXPECT_EQ(zorcontext->view_width, kGraphWidth);
    EXPECT_EQ(zorcontext->view_height, kGraphHeight);
    // 110-10 gives a width of 100 and 70-20 a height of 50.
    setwindowview(10, 20, 110, 70);  // size changed; there is no window to move here
    EXPECT_EQ(mark(), after_first - 2);
    EXPECT_EQ(zorcontext->view_width, 100);
    EXPECT_EQ(zorcontext->view_height, 50);
}

}  // namespace
}  // namespace imagetest
