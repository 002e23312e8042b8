// The key waits' refresh step.
#include "runtime/input/refresh_step.h"

#include "runtime/controls/dispatch.h"
#include "runtime/core/graph_context.h"
#include "runtime/input/event_queue.h"
#include "runtime/window/presentation.h"

void refreshstep() {
    if (zorcontext->update_mark.load(std::memory_order_relaxed) >= 255) return;
    zor::zorControlBase* root = zorcontext->root_control;
    root->drawPass(nullptr);
    presentframe();
    zorcontext->key_queue->forEach(dispatchtocontrols);
    zorcontext->mouse_queue->forEach(dispatchtocontrols);
    root->updatePass();
}
