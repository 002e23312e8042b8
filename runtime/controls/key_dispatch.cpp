// Key events travel from a control down its focus path: every visible, enabled, focused
// child is visited, in descending address order.
#include "runtime/controls/control_base.h"
#include "runtime/controls/draw_target_scope.h"

namespace zor {

namespace {

using KeyHandler = int32_t (zorControlBase::*)(int32_t key, int32_t flags);

// A consumable event stops at the first control whose handler answers non-zero.
void dispatchKey(zorControlBase& control, KeyHandler handler, bool consumable, int32_t key,
                 int32_t flags) {
    int32_t result;
    {
        DrawTargetScope scope(control.canvas);
        result = (control.*handler)(key, flags);
    }
    if ((consumable && result != 0) || !control.childTree) return;
    int32_t count = subtreeSize(control.childTree->rootNode);
    for (int32_t index = count - 1; index >= 0; --index) {
        ChildTreeNode* node = ChildTree::selectAt(control.childTree->rootNode, index);
        if (!node) continue;  // a handler took children away
        zorControlBase& child = *node->control;
        if (child.visible && child.enabled && child.focused) {
            dispatchKey(child, handler, consumable, key, flags);
        }
    }
}

}  // namespace

void zorControlBase::dispatchKeyPress(int32_t key, int32_t flags) {
    dispatchKey(*this, &zorControlBase::handleKeyPress, true, key, flags);
}

void zorControlBase::dispatchKeyRelease(int32_t key, int32_t flags) {
    dispatchKey(*this, &zorControlBase::handleKeyRelease, false, key, flags);
}

void zorControlBase::dispatchCharInput(int32_t key, int32_t flags) {
    dispatchKey(*this, &zorControlBase::handleCharInput, false, key, flags);
}

}  // namespace zor
