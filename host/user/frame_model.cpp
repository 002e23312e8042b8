// The system metrics and the frame they give each kind of window.
#include "host/user/frame_model.h"

#include "host/display/display.h"
#include "host/user/user_api.h"

namespace host {
namespace {

constexpr int kFrame = 4;
constexpr int kCaption = 23;
constexpr int kBorder = 1;
constexpr int kTrackSlack = 4;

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
        // One screen: the virtual screen is the screen.
        case SM_CXVIRTUALSCREEN:
            return host::display().screen_size().width;
        case SM_CYVIRTUALSCREEN:
            return host::display().screen_size().height;
        // The largest window a user could drag: the virtual screen with a sizing frame around
        // it and a few pixels to spare, as Windows reports it.
        case SM_CXMAXTRACK:
            return host::display().screen_size().width + 2 * host::kFrame + host::kTrackSlack;
        case SM_CYMAXTRACK:
            return host::display().screen_size().height + 2 * host::kFrame + host::kTrackSlack;
        case SM_CYCAPTION:
            return host::kCaption;
        case SM_CXFRAME:
        case SM_CYFRAME:
            return host::kFrame;
        // The platform's default double-click rectangle; the pointer input allows half of it
        // each way.
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return host::kBorder;
        default:
            return 0;
    }
}
