// The one frame model: how far a window's outer rectangle reaches beyond its client area, by
// style, from the system metrics.
#pragma once

#include "host/win32_types.h"

namespace host {

struct FrameInsets {
    int left;
    int top;
    int right;
    int bottom;
};

// None for WS_POPUP and bare child windows; caption and sizing frame for captioned and
// overlapped windows; a thin border for a child with WS_BORDER only.
FrameInsets frame_insets(DWORD style);

}  // namespace host
