// The key waits' refresh step.
#include "runtime/input/refresh_step.h"

#include "runtime/core/graph_context.h"
#include "runtime/window/frame_step.h"

void refreshstep() {
    // At 255 or above nothing needs drawing, so no frame runs and queued input waits.
    if (zorcontext->update_mark.load(std::memory_order_relaxed) >= 255) return;
    framestep(FrameInput::dispatch);
}
