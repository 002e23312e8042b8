// The frame step of the key waits and the delays.
#include "runtime/window/frame_step.h"

#include "runtime/controls/control_base.h"
#include "runtime/controls/dispatch.h"
#include "runtime/core/graph_context.h"
#include "runtime/input/event_queue.h"
#include "runtime/window/presentation.h"

namespace {

zor::zorControlBase* root() {
    return zorcontext->root_control;
}

void dispatchqueuedinput() {
    // Key entries are dispatched before mouse entries, so a frame's key events reach the controls
    // first.
    zorcontext->key_queue->forEach(dispatchtocontrols);
    zorcontext->mouse_queue->forEach(dispatchtocontrols);
}

void runhook(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

// The draw pass runs before the present, so the blit shows this frame's drawing. With
// FrameInput::leavequeued the queues stay untouched, but the update pass still runs.
void framestep(FrameInput input, const FrameHooks& hooks) {
    root()->drawPass(nullptr);
    runhook(hooks.beforepresent);
    presentframe();
    runhook(hooks.afterpresent);
    if (input == FrameInput::dispatch) dispatchqueuedinput();
    root()->updatePass();
}

void flushcontrolevents() {
    dispatchqueuedinput();
    root()->updatePass();
}
