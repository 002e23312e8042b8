// The one frame step: the controls' draw pass, the present, the queued input handed to the
// controls, and their update pass, always in that order.
#pragma once

#include <functional>

// Whether a frame hands the queued key and mouse messages to the controls before their update
// pass; a zero-length waitms leaves them queued.
enum class FrameInput { dispatch, leavequeued };

// What a caller runs inside its frame: a delay waits between the draw pass and the present, and
// reads its clock right after the present, before the controls see input and update.
struct FrameHooks {
    std::function<void()> beforepresent = nullptr;
    std::function<void()> afterpresent = nullptr;
};

void framestep(FrameInput input, const FrameHooks& hooks = {});

// The end of a frame alone: every pending key entry, then every pending mouse entry, to the
// controls, then their update pass.
void flushcontrolevents();
