// Construction and destruction of zor::zorControlBase, and the defaults of its handlers.
#include "runtime/controls/control_base.h"

#include "runtime/core/graph_context.h"

namespace zor {

zorControlBase::zorControlBase(zorControlBase* parentControl)
    : canvas(newimage()),
      mask(newimage()),
      visible(1),
      enabled(1),
      spareFlag(1),
      focused(0),
      spareValue(0),
      capturesMouse(0),
      zLayer(0),
      zOrder(0),
      spareWord(0x10000),
      nextZOrder(1),
      parent(nullptr),
      childTree(nullptr),
      childArray(nullptr),
      x(0),
      y(0),
      width(1),
      height(1),
      rop(SRCCOPY),
      blendMode(0),
      directDraw(0) {
    if (!zorcontext->root_control) {
        // The first control is the root, whatever parent it was given.
        zorcontext->root_control = this;
        visible = 0;
        enabled = 0;
        spareFlag = 0;
        directDraw = 1;
        width = imagewidth(nullptr);
        height = imageheight(nullptr);
        return;
    }
    // Registered last, so that the parent's sort and notification see the final defaults.
    (parentControl ? parentControl : zorcontext->root_control)->attachChild(this);
}

zorControlBase::~zorControlBase() {
    releaseFocus();
    if (parent) {
        zorControlBase* former = parent;
        former->detachChild(this);
        handChildrenTo(former);
    } else if (zorcontext->root_control == this) {
        // The root goes at process exit: its children are left as they are.
        zorcontext->root_control = nullptr;
    } else {
        // A detached control: its children must not keep pointing at it.
        handChildrenTo(nullptr);
    }
    freeimage(canvas);
    freeimage(mask);
    delete childTree;
    delete childArray;
}

// Nothing may keep pointing at a destroyed control: the focus falls back to the parent when
// the parent lies on the focus path, and to nobody otherwise.
void zorControlBase::releaseFocus() {
    if (zorcontext->focused_control != this) return;
    zorcontext->focused_control = (parent && parent->focused) ? parent : nullptr;
}

// Children leave in ascending address order; each lands on top of its layer at the heir, or
// becomes parentless when there is no heir.
void zorControlBase::handChildrenTo(zorControlBase* heir) {
    while (childTree && childTree->rootNode) {
        zorControlBase* lowest = ChildTree::selectAt(childTree->rootNode, 0)->control;
        if (heir) {
            heir->attachChild(lowest);
        } else {
            detachChild(lowest);
        }
    }
}

LRESULT zorControlBase::handleWindowMessage(UINT, WPARAM, LPARAM) {
    return 0;
}
int32_t zorControlBase::handleMouse(int32_t, int32_t, int32_t) {
    return 0;
}
int32_t zorControlBase::handleKeyPress(int32_t, int32_t) {
    return 0;
}
int32_t zorControlBase::handleKeyRelease(int32_t, int32_t) {
    return 0;
}
int32_t zorControlBase::handleCharInput(int32_t, int32_t) {
    return 0;
}
int32_t zorControlBase::handleUpdate() {
    return 0;
}
int32_t zorControlBase::handleFocusRequest() {
    return 0;
}
void zorControlBase::handleFocusLoss() {}
void zorControlBase::spareHookA(int32_t, int32_t) {}
void zorControlBase::spareHookB(int32_t, int32_t) {}
void zorControlBase::handleDraw(IMAGE*) {}
void zorControlBase::handleChildAttached(zorControlBase*) {}
void zorControlBase::handleChildDetached(zorControlBase*) {}
void zorControlBase::spareHookC() {}

void zorControlBase::clearMask() {
    setbackcolor(0, mask);
    clearimage(mask);
}

}  // namespace zor
