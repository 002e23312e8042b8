// A page value given to setdrawtarget: every operation that reads the current target resolves
// it to its page, or to no image at all, and never reads the value as an image.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/headless_runtime.h"

namespace {

using testsupport::HeadlessRuntime;

PIMAGE pagevalue(uintptr_t value) {
    return reinterpret_cast<PIMAGE>(value);
}

struct TargetCase {
    const char* name;
    uintptr_t target;  // the page value made the draw target
    // Runs with the target set; `page` is the page it names (null when it names none).
    std::function<void(PIMAGE page)> run;
    friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

class PageValueTarget : public HeadlessRuntime, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(PageValueTarget, ReadersOfTheCurrentTargetResolveIt) {
    initgraph(640, 480, 0);
    // A first refresh still under way would mark the window up to date behind the case's back.
    ASSERT_TRUE(testsupport::eventually([] { return zorcontext->update_mark.load() == 255; }));
    ASSERT_TRUE(headless::wait_idle());
    setdrawpage(1);
    setdrawpage(2);
    setdrawpage(0);
    const TargetCase& c = GetParam();
    const uintptr_t slot = c.target & 15;
    PIMAGE page = slot < 4 ? zorcontext->pages[slot] : nullptr;
    setdrawtarget(pagevalue(c.target));
    c.run(page);
    EXPECT_EQ(getdrawtarget(), pagevalue(c.target)) << "the stored target stays as given";
}

// Draws, then lets waitms(0) present and re-apply the target's viewport with a null argument.
void presentsandreappliesviewport(PIMAGE page) {
    if (page != nullptr) setviewrect(5, 6, 50, 60, 1, page);
    clearimage(nullptr);
    waitms(0);
    if (page == nullptr) {
        EXPECT_EQ(zorcontext->update_mark.load(), 255) << "no target, no viewport to re-apply";
        return;
    }
    EXPECT_EQ(zorcontext->update_mark.load(), 254) << "the re-applied viewport lowered it";
    EXPECT_EQ(page->view_left, 5);
    EXPECT_EQ(page->view_bottom, 60);
}

// The picture's pixel size comes from the resolution of the target's device context.
void decodesatthetargetsresolution(PIMAGE) {
    PIMAGE picture = newimage();
    ASSERT_EQ(picture->getimage(logodata(), logosize()), 0);
    PIMAGE reference = newimage();
    PIMAGE given = getdrawtarget();
    setdrawtarget(nullptr);
    ASSERT_EQ(reference->getimage(logodata(), logosize()), 0);
    setdrawtarget(given);
    EXPECT_GT(picture->width, 1);
    EXPECT_EQ(picture->width, reference->width);
    EXPECT_EQ(picture->height, reference->height);
    freeimage(picture);
    freeimage(reference);
}

void putimagedrawsonthepage(PIMAGE page) {
    PIMAGE source = newimage(4, 4);
    setbackcolorraw(0x00C0FFEE, source);
    clearimage(source);
    zorcontext->update_mark = 100;
    putimage(3, 3, source, SRCCOPY);
    EXPECT_EQ(zorcontext->update_mark.load(), 99) << "the free form lowers it once";
    if (page != nullptr) {
        EXPECT_EQ(pixelat(4, 4, page), 0x00C0FFEEu);
    }
    EXPECT_EQ(pixelat(4, 4, zorcontext->pages[0]), 0u);
    freeimage(source);
}

void clearimageclearsthepage(PIMAGE page) {
    setbackcolorraw(0x00123456, nullptr);
    clearimage(nullptr);
    if (page != nullptr) {
        EXPECT_EQ(pixelat(9, 9, page), 0x00123456u);
    }
    EXPECT_EQ(pixelat(9, 9, zorcontext->pages[0]), 0u);
}

void newimageisbuilt(PIMAGE) {
    PIMAGE image = newimage(3, 2);
    ASSERT_NE(image->hdc, nullptr);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    image->createimage(5, 4);
    EXPECT_EQ(image->width, 5);
    freeimage(image);
}

const TargetCase kTargetCases[] = {
    {"WaitmsPage1", 1, presentsandreappliesviewport},
    {"WaitmsPage17", 17, presentsandreappliesviewport},
    {"WaitmsNoPage", 5, presentsandreappliesviewport},
    {"WaitmsPageNeverCreated", 3, presentsandreappliesviewport},
    {"GetimagePage16", 16, decodesatthetargetsresolution},
    {"GetimagePage2", 2, decodesatthetargetsresolution},
    {"GetimageNoPage", 31, decodesatthetargetsresolution},
    {"PutimagePage2", 2, putimagedrawsonthepage},
    {"PutimageNoPage", 7, putimagedrawsonthepage},
    {"ClearimagePage17", 17, clearimageclearsthepage},
    {"NewimagePage1", 1, newimageisbuilt},
    {"NewimageNoPage", 12, newimageisbuilt},
};

INSTANTIATE_TEST_SUITE_P(Cases, PageValueTarget, ::testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
