// The two recursive passes over the control tree: drawing with compositing, and update.
#include "runtime/controls/control_base.h"
#include "runtime/controls/draw_target_scope.h"

namespace zor {

namespace {

constexpr int32_t BLEND_BLIT = 0;
constexpr int32_t BLEND_MASKED = 1;

void composite(zorControlBase& control, IMAGE* dest) {
    if (control.blendMode == BLEND_BLIT) {
        control.canvas->putimage(dest, control.x, control.y, control.rop);
    } else if (control.blendMode == BLEND_MASKED) {
        control.canvas->putimage_alphablend(dest, control.x, control.y, control.mask, 0, 0, 0, 0);
    }
}

}  // namespace

void zorControlBase::drawPass(IMAGE* dest) {
    IMAGE* target = (!parent || directDraw) ? dest : canvas;
    {
        DrawTargetScope scope(target);
        handleDraw(target);
    }
    if (childTree) {
        // Handlers may attach or detach children while the pass runs.
        const ChildArray snapshot(*childArray);
        for (uint32_t slot = 0; slot < snapshot.count; ++slot) {
            snapshot.items[slot]->drawPass(target);
        }
    }
    if (directDraw || !visible) return;
    composite(*this, dest);
}

void zorControlBase::updatePass() {
    if (!parent) {
        width = imagewidth(nullptr);
        height = imageheight(nullptr);
    }
    // The count is read again before every step: handlers may change the children.
    for (int32_t index = 0; childTree && index < subtreeSize(childTree->rootNode); ++index) {
        ChildTree::selectAt(childTree->rootNode, index)->control->updatePass();
    }
    DrawTargetScope scope(canvas);
    handleUpdate();
}

}  // namespace zor
