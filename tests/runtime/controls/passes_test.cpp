// The drawing pass (each control draws into its canvas, canvases composite bottom-up into the
// parent's surface) and the update pass (children before parents, root sized to the target).
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "tests/runtime/controls/control_fixture.h"

namespace {

using controltest::ControlTest;
using controltest::Probe;
using controltest::stacking;
using zor::zorControlBase;

// Clears the top byte so that pixel checks compare only the colour channels. Every expected value
// in these tests has a zero top byte.
constexpr uint32_t RGB_BITS = 0x00FFFFFF;

// Writes color into all width*height pixels. The image must already have pixels, so painted calls
// createimage before it fills.
void fill(IMAGE* image, uint32_t color) {
    std::fill(image->pixels, image->pixels + image->width * image->height, color);
}

// Reads the row-major buffer at index y*width + x. For example, (2, 3) in a 10-wide image is index
// 32. There is no bounds check, so callers must keep x and y inside the image.
uint32_t rgbAt(const IMAGE* image, int x, int y) {
    return image->pixels[y * image->width + x] & RGB_BITS;
}

// Runs the draw pass and the update pass from the fixture's root. The helpers build coloured
// probes and pick entries out of the recorder's log.
class Passes : public ControlTest {
  protected:
    // A child whose canvas is width x height of one colour, placed at (x, y).
    std::unique_ptr<Probe> painted(const char* name, int x, int y, int width, int height,
                                   uint32_t color, zorControlBase* parentControl = nullptr) {
        // A probe given no parentControl still takes part in root's passes, as the logs and page
        // checks of the tests below show.
        auto probe = std::make_unique<Probe>(recorder, name, parentControl);
        probe->x = x;
        probe->y = y;
        // The canvas size is also the size of the rectangle that is composited onto the parent.
        probe->canvas->createimage(width, height);
        fill(probe->canvas, color);
        return probe;
    }
    // The tests set update_mark before a pass and read it afterwards to see whether anything was
    // composited.
    int32_t updateMark() const { return zorcontext->update_mark.load(); }
    // A nullptr target makes root draw on the active page, not on an explicit draw target.
    void draw() { root->drawPass(nullptr); }
    // Keeps only the log entries that end in suffix and are strictly longer than it. For example,
    // ".draw" keeps "A.draw" and drops "A.update" and a bare ".draw".
    std::vector<std::string> calls(const std::string& suffix) {
        std::vector<std::string> picked;
        for (const std::string& entry : log()) {
            if (entry.size() > suffix.size() &&
                entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0) {
                picked.push_back(entry);
            }
        }
        return picked;
    }
};

// With no children, only root's handler runs. Its target is nullptr, the explicit target comes
// back unchanged and update_mark stays at 200. Counting every pixel of the 640x480 page proves
// that nothing was written to it.
TEST_F(Passes, TheRootAloneDrawsWithTheExplicitTargetClearedAndCompositesNothing) {
    fill(page(), 0x00123456);
    PIMAGE own = newimage(8, 8);
    setdrawtarget(own);
    zorcontext->update_mark = 200;
    draw();
    EXPECT_EQ(log(), std::vector<std::string>{"root.draw"});
    EXPECT_EQ(root->drawnOn, nullptr);
    EXPECT_EQ(root->handlerTarget, nullptr);
    EXPECT_EQ(getdrawtarget(), own);
    EXPECT_EQ(updateMark(), 200);
    EXPECT_EQ(std::count(page()->pixels, page()->pixels + 640 * 480, 0x00123456u), 640 * 480);
    setdrawtarget(nullptr);
    freeimage(own);
}

TEST_F(Passes, ABlittedChildLandsOnThePageAtItsPosition) {
    auto child = painted("child", 10, 20, 4, 3, 0);
    // Each pixel gets its own colour, 0x00A0B000 + y*4 + x, so an offset or transposed blit would
    // show at some (x, y).
    for (int i = 0; i < 12; ++i) child->canvas->pixels[i] = 0x00A0B000u + i;
    zorcontext->update_mark = 200;
    draw();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(rgbAt(page(), 10 + x, 20 + y), 0x00A0B000u + y * 4 + x) << x << "," << y;
        }
    }
    // These are the four pixels just outside the 4x3 rectangle at (10, 20): left at 9, right at
    // 14, above at 19 and below at 23. All must stay black.
    for (auto [x, y] :
         {std::pair{9, 20}, std::pair{14, 20}, std::pair{10, 19}, std::pair{10, 23}}) {
        EXPECT_EQ(rgbAt(page(), x, y), 0u) << x << "," << y;
    }
    // Compositing a child lowers update_mark below the 200 set before the pass.
    EXPECT_LT(updateMark(), 200);
    EXPECT_EQ(child->drawnOn, child->canvas);
    EXPECT_EQ(child->handlerTarget, child->canvas);
}

TEST_F(Passes, TheBlitUsesTheChildsRasterOperation) {
    auto child = painted("child", 0, 0, 2, 2, 0x0000FF00);
    // NOTSRCCOPY inverts the source, so 0x0000FF00 lands as 0x00FF00FF once the top byte is masked
    // off.
    child->rop = NOTSRCCOPY;
    draw();
    EXPECT_EQ(rgbAt(page(), 0, 0), 0x00FF00FFu);
    // (2, 2) lies just outside the 2x2 canvas, so it stays black.
    EXPECT_EQ(rgbAt(page(), 2, 2), 0u);
}

TEST_F(Passes, MaskBlendingFollowsTheMaskAndOtherModesComposeNothing) {
    constexpr uint32_t background = 0x00112233;
    constexpr uint32_t colour = 0x00C08040;
    struct Case {
        int32_t blendMode;
        uint32_t maskPixel;
        uint32_t expected;
    };
    const Case cases[] = {
        {1, 0x000000FF, colour},      // full opacity: the canvas colour unchanged
        {1, 0x00000000, background},  // zero mask: the page as it was
        {2, 0x000000FF, background},  // not composited at all
        {-1, 0x000000FF, background},
    };
    // A 3x3 canvas at (5, 6) covers x 5..7 and y 6..8. The checks read two opposite corners inside
    // it, plus (8, 9) just outside.
    auto child = painted("child", 5, 6, 3, 3, colour);
    child->mask->createimage(3, 3);
    // Each case refills the page and clears the log, so no case sees what an earlier one left
    // behind.
    for (const Case& c : cases) {
        fill(page(), background);
        fill(child->mask, c.maskPixel);
        child->blendMode = c.blendMode;
        log().clear();
        draw();
        EXPECT_EQ(rgbAt(page(), 5, 6), c.expected) << c.blendMode << " " << c.maskPixel;
        EXPECT_EQ(rgbAt(page(), 7, 8), c.expected) << c.blendMode << " " << c.maskPixel;
        EXPECT_EQ(rgbAt(page(), 8, 9), background);
        // The child's handler runs in every mode. Only the compositing onto the page differs
        // between cases.
        EXPECT_EQ(log(), (std::vector<std::string>{"root.draw", "child.draw"}));
    }
}

TEST_F(Passes, AnInvisibleChildDrawsIntoItsCanvasButNothingReachesThePage) {
    auto child = painted("child", 0, 0, 4, 4, 0);
    // A zero visible flag stops the canvas from reaching the page, but the handler still runs and
    // paints the canvas.
    child->visible = 0;
    child->onDraw = [](IMAGE* target) { fill(target, 0x00ABCDEF); };
    draw();
    EXPECT_EQ(child->drawnOn, child->canvas);
    EXPECT_EQ(rgbAt(child->canvas, 3, 3), 0x00ABCDEFu);
    EXPECT_EQ(rgbAt(page(), 0, 0), 0u);
}

TEST_F(Passes, ADirectDrawingChildDrawsOnItsParentsSurfaceAndIsNeverComposited) {
    // The panel sits at (100, 100), so the direct child's write at (5, 5) of the panel's canvas
    // shows on the page at (105, 105).
    auto panel = painted("panel", 100, 100, 10, 10, 0x00000011);
    auto direct = painted("direct", 0, 0, 4, 4, 0x00EE0000, panel.get());
    direct->directDraw = 1;
    direct->onDraw = [](IMAGE* target) { target->pixels[5 * target->width + 5] = 0x0000EE00; };
    // The green pixel survives this fill, so the panel's handler runs before its direct-drawing
    // child's handler.
    panel->onDraw = [&](IMAGE* target) { fill(target, 0x00000011); };
    draw();
    EXPECT_EQ(direct->drawnOn, panel->canvas);
    EXPECT_EQ(direct->handlerTarget, panel->canvas);
    EXPECT_EQ(rgbAt(page(), 105, 105), 0x0000EE00u);
    EXPECT_EQ(rgbAt(page(), 100, 100), 0x00000011u);  // the direct child's own canvas is unused
}

TEST_F(Passes, ADirectDrawingChildOfTheRootDrawsOnTheActivePage) {
    auto direct = painted("direct", 20, 20, 4, 4, 0x00EE0000);
    direct->directDraw = 1;
    // The handler calls setbackcolor and clearimage with nullptr, so both act on the active page.
    // The test then checks that the explicit target own stays black.
    direct->onDraw = [&](IMAGE*) {
        setbackcolor(0x00575757, nullptr);
        clearimage(nullptr);
    };
    PIMAGE own = newimage(8, 8);
    setdrawtarget(own);
    draw();
    EXPECT_EQ(direct->drawnOn, nullptr);
    EXPECT_EQ(direct->handlerTarget, nullptr);
    EXPECT_EQ(rgbAt(page(), 20, 20), 0x00575757u);
    EXPECT_EQ(rgbAt(own, 0, 0), 0u);
    // The pass hands the explicit target back unchanged after a direct child drew on the page.
    EXPECT_EQ(getdrawtarget(), own);
    setdrawtarget(nullptr);
    freeimage(own);
}

TEST_F(Passes, AGrandchildCompositesIntoItsParentsCanvasAndWithItOntoThePage) {
    // The button at (2, 3) inside the panel at (100, 100) reaches the page at (102, 103). (101,
    // 103) is beside it and keeps the panel colour.
    auto panel = painted("panel", 100, 100, 10, 10, 0x00000011);
    auto button = painted("button", 2, 3, 2, 2, 0x00770000, panel.get());
    panel->onDraw = [](IMAGE* target) { fill(target, 0x00000011); };
    draw();
    EXPECT_EQ(calls(".draw"), (std::vector<std::string>{"root.draw", "panel.draw", "button.draw"}));
    EXPECT_EQ(rgbAt(panel->canvas, 2, 3), 0x00770000u);
    EXPECT_EQ(rgbAt(page(), 102, 103), 0x00770000u);
    EXPECT_EQ(rgbAt(page(), 101, 103), 0x00000011u);

    // In the second pass the hidden panel still receives the button, at (3, 4) inside its 2x2
    // rectangle, but neither reaches the cleared page.
    fill(page(), 0);
    panel->visible = 0;
    draw();
    EXPECT_EQ(rgbAt(panel->canvas, 3, 4), 0x00770000u);
    EXPECT_EQ(rgbAt(page(), 102, 103), 0u);
    EXPECT_EQ(rgbAt(page(), 100, 100), 0u);
}

TEST_F(Passes, SiblingsCompositeBottomUpSoTheTopmostCovers) {
    auto first = painted("first", 0, 0, 4, 4, 0x00000001);
    auto second = painted("second", 2, 2, 4, 4, 0x00000002);
    draw();
    // second was created later and sits above first, so the overlap at (3, 3) shows 2.
    EXPECT_EQ(rgbAt(page(), 3, 3), 2u);
    // A fresh z-order from root, then a re-sort, moves first to the top. (5, 5) lies outside
    // first, so it still shows second.
    first->zOrder = root->takeZOrder();
    root->sortChildren();
    draw();
    EXPECT_EQ(rgbAt(page(), 3, 3), 1u);
    EXPECT_EQ(rgbAt(page(), 5, 5), 2u);
}

TEST_F(Passes, HandlersMayAttachAndDetachChildrenDuringThePass) {
    auto a = painted("A", 0, 0, 1, 1, 0);
    auto b = painted("B", 0, 0, 1, 1, 0);
    auto late = std::make_unique<Probe>(recorder, "late");
    // Detaching late right away means it starts the test outside root's children.
    root->detachChild(late.get());
    // A's handler detaches B and attaches late in the middle of the pass. The first pass still
    // draws B and skips late, so the pass walks the children as they were when it began. The next
    // pass sees the new order.
    a->onDraw = [&](IMAGE*) {
        root->detachChild(b.get());
        root->attachChild(late.get());
    };
    log().clear();
    draw();
    EXPECT_EQ(calls(".draw"), (std::vector<std::string>{"root.draw", "A.draw", "B.draw"}));
    EXPECT_EQ(stacking(recorder, *root), (std::vector<std::string>{"A", "late"}));
    a->onDraw = nullptr;
    log().clear();
    draw();
    EXPECT_EQ(calls(".draw"), (std::vector<std::string>{"root.draw", "A.draw", "late.draw"}));
}

// Throws from its draw handler so the test can check how the pass unwinds.
class ThrowingDrawer : public Probe {
  public:
    using Probe::Probe;
    void handleDraw(IMAGE*) override { throw std::runtime_error("draw failed"); }
};

TEST_F(Passes, AThrowingDrawHandlerRestoresTheTargetAndLeavesThePass) {
    ThrowingDrawer thrower(recorder, "thrower");
    auto after = painted("after", 0, 0, 1, 1, 0);
    PIMAGE own = newimage(8, 8);
    setdrawtarget(own);
    log().clear();
    // thrower comes before after, and after.draw never appears, so the exception leaves the pass
    // at once. The explicit target is still restored.
    EXPECT_THROW(draw(), std::runtime_error);
    EXPECT_EQ(getdrawtarget(), own);
    EXPECT_EQ(log(), std::vector<std::string>{"root.draw"});
    setdrawtarget(nullptr);
    freeimage(own);
}

// Neither visible nor enabled stops a control's update. Each child updates before its parent, and
// siblings go in ascending address order.
TEST_F(Passes, UpdateRunsChildrenBeforeParentsInAscendingAddressOrder) {
    auto a = std::make_unique<Probe>(recorder, "A");
    auto a1 = std::make_unique<Probe>(recorder, "A1", a.get());
    auto b = std::make_unique<Probe>(recorder, "B");
    a->visible = 0;  // neither flag matters here
    b->enabled = 0;
    log().clear();
    root->updatePass();
    std::vector<std::string> expected = {"A1.update", "A.update", "B.update"};
    // When B has the lower address, it updates before A's subtree. Root always updates last.
    if (std::less<>()(b.get(), a.get())) expected = {"B.update", "A1.update", "A.update"};
    expected.push_back("root.update");
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(a1->handlerTarget, a1->canvas);
    EXPECT_EQ(root->handlerTarget, root->canvas);
    // The update pass leaves the draw target as the fixture had it, nullptr, and each handler gets
    // its own canvas.
    EXPECT_EQ(getdrawtarget(), nullptr);
}

// Root takes its size from the explicit target, 100x50 here, and from the 640x480 page when the
// target is nullptr. The child keeps its width of 1.
TEST_F(Passes, TheRootSizeFollowsTheDrawTarget) {
    Probe child(recorder, "child");
    PIMAGE own = newimage(100, 50);
    setdrawtarget(own);
    root->updatePass();
    EXPECT_EQ(root->width, 100);
    EXPECT_EQ(root->height, 50);
    EXPECT_EQ(child.width, 1);
    EXPECT_EQ(getdrawtarget(), own);
    setdrawtarget(nullptr);
    root->updatePass();
    EXPECT_EQ(root->width, 640);
    EXPECT_EQ(root->height, 480);
    freeimage(own);
}

}  // namespace
