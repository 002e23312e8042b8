// Mouse events go to the topmost child under the pointer (or to a capturing child), and a
// press that the child accepts moves the keyboard focus to it.
#include <cstdint>

#include "runtime/controls/control_base.h"
#include "runtime/controls/draw_target_scope.h"
#include "runtime/core/graph_context.h"

namespace zor {

namespace {

// Sums in 64 bits: a control may be placed or sized anywhere in the 32-bit range.
bool insideRectangle(const zorControlBase& control, int32_t px, int32_t py) {
    int64_t right = int64_t{control.x} + control.width;
    int64_t bottom = int64_t{control.y} + control.height;
    return control.x <= px && px < right && control.y <= py && py < bottom;
}

// A blended control is hit only where its mask is non-zero; a mask pixel of 0 lets the
// pointer through to the controls below.
bool hitByMask(const zorControlBase& control, int32_t px, int32_t py) {
    if (control.blendMode == 0 || control.directDraw != 0) return true;
    return pixelat(px - control.x, py - control.y, control.mask) != 0;
}

zorControlBase* capturingChild(const ChildArray& snapshot) {
    for (uint32_t slot = snapshot.count; slot-- > 0;) {
        if (snapshot.items[slot]->capturesMouse) return snapshot.items[slot];
    }
    return nullptr;
}

// The topmost visible, enabled child under the pointer, or null.
zorControlBase* hitChild(const ChildArray& snapshot, int32_t px, int32_t py) {
    for (uint32_t slot = snapshot.count; slot-- > 0;) {
        zorControlBase* child = snapshot.items[slot];
        if (child->visible && child->enabled && insideRectangle(*child, px, py) &&
            hitByMask(*child, px, py)) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

void zorControlBase::dispatchMouse(int32_t px, int32_t py, int32_t flags) {
    px -= x;
    py -= y;
    int32_t consumed;
    {
        DrawTargetScope scope(canvas);
        consumed = handleMouse(px, py, flags);
    }
    if (consumed || !childTree) return;
    // Focus changes and handlers below may reorder or change the children.
    const ChildArray snapshot(*childArray);
    // A capturing child ends the dispatch at this level: it alone gets the event.
    if (zorControlBase* capturer = capturingChild(snapshot)) {
        capturer->dispatchMouse(px, py, flags);
        return;
    }
    zorControlBase* hit = hitChild(snapshot, px, py);
    if (!hit) return;
    if ((flags & MOUSE_PRESS) && hit->handleFocusRequest() == 0) moveFocusTo(hit);
    hit->dispatchMouse(px, py, flags);
}

// The child goes to the top of its layer; the previous focus path loses focus from the bottom
// up, until the walk reaches the child or the root.
void zorControlBase::moveFocusTo(zorControlBase* child) {
    child->focused = 1;
    child->zOrder = takeZOrder();
    sortChildren();
    zorControlBase* previous = zorcontext->focused_control;
    if (previous && previous != child && previous != this) {
        for (zorControlBase* loser = previous; loser->parent && loser != child;
             loser = loser->parent) {
            loser->handleFocusLoss();
            loser->focused = 0;
        }
    }
    zorcontext->focused_control = child;
}

}  // namespace zor
