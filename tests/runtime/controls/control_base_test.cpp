// Construction defaults of the root and of children, destruction, and the default handlers.
#include <algorithm>
#include <memory>
#include <vector>

#include "tests/runtime/controls/control_fixture.h"

namespace {

using controltest::ControlTest;
using controltest::Probe;
using controltest::stacking;
using zor::zorControlBase;

using ControlBase = ControlTest;

// A snapshot of a control's scalar fields. The brace lists in the tests give values in exactly
// this member order.
struct FieldValues {
    int32_t visible, enabled, spareFlag, focused, spareValue, capturesMouse, zLayer, zOrder;
    uint32_t spareWord;
    int32_t nextZOrder;
    int32_t x, y, width, height;
    uint32_t rop;
    int32_t blendMode, directDraw;
};

// Copies the fields in declaration order so aggregate initialisation fills the matching
// FieldValues members.
FieldValues fieldsOf(const zorControlBase& c) {
    return {c.visible, c.enabled, c.spareFlag, c.focused,    c.spareValue, c.capturesMouse,
            c.zLayer,  c.zOrder,  c.spareWord, c.nextZOrder, c.x,          c.y,
            c.width,   c.height,  c.rop,       c.blendMode,  c.directDraw};
}

// Compares field by field so a failure names the exact field that differs.
void expectFields(const zorControlBase& control, const FieldValues& want) {
    FieldValues got = fieldsOf(control);
    EXPECT_EQ(got.visible, want.visible);
    EXPECT_EQ(got.enabled, want.enabled);
    EXPECT_EQ(got.spareFlag, want.spareFlag);
    EXPECT_EQ(got.focused, want.focused);
    EXPECT_EQ(got.spareValue, want.spareValue);
    EXPECT_EQ(got.capturesMouse, want.capturesMouse);
    EXPECT_EQ(got.zLayer, want.zLayer);
    EXPECT_EQ(got.zOrder, want.zOrder);
    EXPECT_EQ(got.spareWord, want.spareWord);
    EXPECT_EQ(got.nextZOrder, want.nextZOrder);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.rop, want.rop);
    EXPECT_EQ(got.blendMode, want.blendMode);
    EXPECT_EQ(got.directDraw, want.directDraw);
}

// Each control gets its own canvas and mask at construction, two separate 1 x 1 images.
void expectOwnOneByOneImages(const zorControlBase& control) {
    ASSERT_NE(control.canvas, nullptr);
    ASSERT_NE(control.mask, nullptr);
    EXPECT_NE(control.canvas, control.mask);
    EXPECT_EQ(imagewidth(control.canvas), 1);
    EXPECT_EQ(imageheight(control.canvas), 1);
    EXPECT_EQ(imagewidth(control.mask), 1);
    EXPECT_EQ(imageheight(control.mask), 1);
}

TEST_F(ControlBase, TheFirstControlIsTheInvisibleDirectDrawingRootOfGraphSize) {
    EXPECT_EQ(zorcontext->root_control, root.get());
    // The root is invisible, disabled and draws directly, and it takes its size from the fixture's
    // 640 x 480 context.
    expectFields(*root, {0, 0, 0, 0, 0, 0, 0, 0, 0x10000, 1, 0, 0, 640, 480, SRCCOPY, 0, 1});
    EXPECT_EQ(root->parent, nullptr);
    EXPECT_EQ(root->childTree, nullptr);
    EXPECT_EQ(root->childArray, nullptr);
    expectOwnOneByOneImages(*root);
}

TEST_F(ControlBase, AControlWithoutParentBecomesAVisibleChildOfTheRoot) {
    Probe child(recorder, "child");
    // A child starts visible and enabled, with zOrder 1, a 1 x 1 size and no direct drawing.
    expectFields(child, {1, 1, 1, 0, 0, 0, 0, 1, 0x10000, 1, 0, 0, 1, 1, SRCCOPY, 0, 0});
    EXPECT_EQ(child.parent, root.get());
    EXPECT_EQ(child.childTree, nullptr);
    expectOwnOneByOneImages(child);
    EXPECT_EQ(stacking(recorder, *root), std::vector<std::string>{"child"});
    // The attach notification fires from the base constructor, before Probe's constructor has
    // registered the name, hence "?". The root's handler is already Probe's override because the
    // root is fully constructed.
    EXPECT_EQ(log(), std::vector<std::string>{"root.attached ?"});  // before its name was set
}

TEST_F(ControlBase, AControlBuiltWithAParentIsAttachedThere) {
    Probe panel(recorder, "panel");
    Probe button(recorder, "button", &panel);
    EXPECT_EQ(button.parent, &panel);
    EXPECT_EQ(stacking(recorder, panel), std::vector<std::string>{"button"});
    EXPECT_EQ(stacking(recorder, *root), std::vector<std::string>{"panel"});
}

TEST_F(ControlBase, TheFirstControlBecomesTheRootEvenWhenGivenAParent) {
    Probe loose(recorder, "loose");
    // After the detach and the root's destruction no root exists, so the next control built
    // becomes the root even though a parent is passed.
    root->detachChild(&loose);
    root.reset();
    ASSERT_EQ(zorcontext->root_control, nullptr);

    Probe first(recorder, "first", &loose);

    EXPECT_EQ(zorcontext->root_control, &first);
    EXPECT_EQ(first.parent, nullptr);
    EXPECT_EQ(first.directDraw, 1);
    EXPECT_EQ(first.visible, 0);
    // The given parent gets no child: the new root ignores the parent argument.
    EXPECT_EQ(loose.childTree, nullptr);
}

TEST_F(ControlBase, DestroyingTheRootClearsTheRootControl) {
    root.reset();
    EXPECT_EQ(zorcontext->root_control, nullptr);
}

TEST_F(ControlBase, DestroyingAChildlessControlOnlyDetachesIt) {
    auto a = std::make_unique<Probe>(recorder, "A");
    Probe b(recorder, "B");
    log().clear();
    // Only the root's detached notification runs. B is untouched and remains the root's only
    // child.
    a.reset();
    EXPECT_EQ(log(), std::vector<std::string>{"root.detached A"});
    EXPECT_EQ(stacking(recorder, *root), std::vector<std::string>{"B"});
}

TEST_F(ControlBase, DestroyingAControlHandsItsChildrenUpInAscendingAddressOrder) {
    Probe below(recorder, "below");
    auto panel = std::make_unique<Probe>(recorder, "panel");
    Probe above(recorder, "above");
    std::vector<std::unique_ptr<Probe>> children;
    for (const char* name : {"c1", "c2", "c3"}) {
        children.push_back(std::make_unique<Probe>(recorder, name, panel.get()));
    }
    // Heap addresses need not follow allocation order, so the expected order is computed by
    // sorting the actual pointers.
    std::vector<Probe*> byAddress;
    for (auto& child : children) byAddress.push_back(child.get());
    std::sort(byAddress.begin(), byAddress.end(), std::less<>());
    log().clear();

    panel.reset();

    // The destroyed control's own detach notification is the empty default by then.
    std::vector<std::string> expected = {"root.detached panel"};
    for (Probe* child : byAddress) expected.push_back("root.attached " + child->name);
    EXPECT_EQ(log(), expected);
    // The orphans are appended above the root's existing children, after "below" and "above".
    std::vector<std::string> expectedStack = {"below", "above"};
    for (Probe* child : byAddress) expectedStack.push_back(child->name);
    EXPECT_EQ(stacking(recorder, *root), expectedStack);
    // Every orphan is re-parented to the destroyed control's own parent, the root.
    for (Probe* child : byAddress) EXPECT_EQ(child->parent, root.get());
}

TEST_F(ControlBase, DestroyingADetachedControlLeavesItsChildrenParentless) {
    auto loose = std::make_unique<Probe>(recorder, "loose");
    Probe child(recorder, "child", loose.get());
    root->detachChild(loose.get());
    // The detached control has no parent to hand its child to, so the child ends up with a null
    // parent.
    loose.reset();
    EXPECT_EQ(child.parent, nullptr);
}

TEST_F(ControlBase, DestroyingTheFocusedControlMovesTheFocusToAFocusedParent) {
    Probe a(recorder, "A");
    auto a1 = std::make_unique<Probe>(recorder, "A1", &a);
    a.focused = 1;
    a1->focused = 1;
    zorcontext->focused_control = a1.get();
    a1.reset();
    // A1 was focused and its parent A is also focused, so the focus moves up to A.
    EXPECT_EQ(zorcontext->focused_control, &a);
}

TEST_F(ControlBase, DestroyingTheFocusedControlUnderAnUnfocusedParentClearsTheFocus) {
    auto a = std::make_unique<Probe>(recorder, "A");
    a->focused = 1;
    zorcontext->focused_control = a.get();
    a.reset();
    // A's parent, the root, is not focused, so the focus is cleared rather than moved.
    EXPECT_EQ(zorcontext->focused_control, nullptr);
}

TEST_F(ControlBase, DestroyingAControlOnTheFocusPathKeepsTheFocusBelowIt) {
    auto a = std::make_unique<Probe>(recorder, "A");
    Probe a1(recorder, "A1", a.get());
    a->focused = 1;
    a1.focused = 1;
    zorcontext->focused_control = &a1;
    a.reset();
    // The focus stays on A1, which lives on, even though A on its focus path was destroyed; A1
    // moves up under the root.
    EXPECT_EQ(zorcontext->focused_control, &a1);
    EXPECT_EQ(a1.parent, root.get());
}

TEST_F(ControlBase, ClearMaskLeavesEveryMaskPixelZero) {
    Probe a(recorder, "A");
    // The mask is re-created as 3 x 2, which is 6 pixels, and all of them are set non-zero before
    // clearing.
    a.mask->createimage(3, 2);
    std::fill(a.mask->pixels, a.mask->pixels + 6, 0xFFFFFFFFu);
    a.clearMask();
    EXPECT_EQ(std::count(a.mask->pixels, a.mask->pixels + 6, 0u), 6);
}

TEST_F(ControlBase, DefaultHandlersDoNothingAndAnswerZero) {
    // Built without a parent while the fixture's root exists, plain becomes a child of the root,
    // as the check on parent below shows.
    zorControlBase plain;
    IMAGE* target = getdrawtarget();
    EXPECT_EQ(plain.handleWindowMessage(WM_KEYDOWN, 1, 2), 0);
    EXPECT_EQ(plain.handleMouse(1, 2, 0x11), 0);
    EXPECT_EQ(plain.handleKeyPress(65, 0), 0);
    EXPECT_EQ(plain.handleKeyRelease(65, 0), 0);
    EXPECT_EQ(plain.handleCharInput(65, 0), 0);
    EXPECT_EQ(plain.handleUpdate(), 0);
    EXPECT_EQ(plain.handleFocusRequest(), 0);
    plain.handleFocusLoss();
    plain.spareHookA(1, 2);
    plain.spareHookB(1, 2);
    plain.spareHookC();
    // After every default handler has run with arbitrary arguments, the checks below confirm that
    // parent, children, draw target and focus are unchanged.
    plain.handleDraw(nullptr);
    plain.handleChildAttached(root.get());
    plain.handleChildDetached(root.get());
    EXPECT_EQ(plain.parent, root.get());
    EXPECT_EQ(plain.childTree, nullptr);
    EXPECT_EQ(getdrawtarget(), target);
    EXPECT_EQ(zorcontext->focused_control, nullptr);
}

}  // namespace
