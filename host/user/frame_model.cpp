// The system metrics and the frame they give each kind of window.
#include "host/user/frame_model.h"

#include "host/display/display.h"
#include "host/user/user_api.h"

namespace host {
namespace {

constexpr int kFrame = 4;
constexpr int kCaption = 23;
constexpr int kBorder = 1;

bool has_caption(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION;
}

}  // namespace

FrameInsets frame_insets(DWORD style) {
    if ((style & WS_POPUP) != 0) return FrameInsets{0, 0, 0, 0};
    bool child = (style & WS_CHILD) != 0;
    // Overlapped top-level windows always carry a caption, whatever their style says.
    if (!child || has_caption(style)) {
        return FrameInsets{kFrame, kFrame + kCaption, kFrame, kFrame};
    }
    if ((style & WS_BORDER) != 0) return FrameInsets{kBorder, kBorder, kBorder, kBorder};
    return FrameInsets{0, 0, 0, 0};
}

}  // namespace host

int WINAPI GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
            return host::display().screen_size().width;
        case SM_CYSCREEN:
            return host::display().screen_size().height;
        case SM_CYCAPTION:
            return host::kCaption;
        case SM_CXFRAME:
        case SM_CYFRAME:
            return host::kFrame;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return host::kBorder;
        default:
            return 0;
    }
}
